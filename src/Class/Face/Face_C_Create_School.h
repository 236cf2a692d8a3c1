#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>

class MovieClip;
class TextField;

// The wizard's create-school step: a name for a new school in the county.
// A name the county's school list holds already, as typed, is refused.
// "FunNext": created, appended to the school list at int_Choose_Num;
// "FunExit": back.
class Face_C_Create_School : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Create_School(DisplayObject *parent = nullptr);

    void FunShow(int countyId);
    void FunRemove();

    int int_Choose_CountyId = 0;
    int int_Choose_Num = -1;

    // The index in the school list of a school named exactly `name`; -1 when
    // there is none.
    static int FunFindSchool(const QString &name);
    QPointer<MovieClip> btn_Create;

private:
    TextField *nameField() const;
    void FunTip(const QString &text);
    void FunCreate();
    void FunExit();

    bool m_creating = false;
};
