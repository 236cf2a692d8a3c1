#pragma once

#include "LanguageListen/AddClassWordsData.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/ProvisionalRows.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

// user.DX_AddClsWords: appends class words to the open lesson's record
// (LL_ShowCourse of LL_ShowUnit) and stores them on the server, which gives
// them their ids. The rows and the lesson's and unit's counts are in the
// model before the request goes, under provisional ids of their own; the
// server's ids come with the reply (`addid`, one per row in order) and go to
// the rows found by those ids, as another add or take-over may append
// behind them meanwhile. A failure, a reply without one usable id per row
// included, takes exactly those rows out again and stores the lesson's, the
// unit's and the wrong-word book's counts anew. Without the lesson's record
// or a chosen book nothing changes and nothing is sent; the failure then
// comes on a later turn.
class Net_LL_AddClassWords : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_LL_AddClassWords(const AddClassWordsData &data, QObject *context = nullptr);

    AddClassWordsData obj_Add_Data;
    QString str_Session;
    int int_BookId = 0;
    int int_BookSys = 0;
    int int_Unit_Num = 0;
    int int_Course_Num = 0;
    int int_CourseId = 0;
    std::shared_ptr<DictationListRecord> obj_Exam_Data;
    int int_Before_Num = 0; // items the record held before the rows
    QList<int> arr_Add_Id;  // the server's ids of the rows, in order, once it has answered

private:
    // Appends the rows to the record and stores the counts with them.
    void FunAssExamData();
    // Sends the request; its reply goes to FunAssData.
    void FunAddClassWords();
    // Gives the appended rows the reply's ids.
    void FunAssData();
    void readFailure() override;

    // Takes the appended rows out again and stores the counts anew.
    void FunCutBack();
    // Stores the lesson's counts of the mode, the unit's and the wrong-word
    // book's, counted again.
    void FunStoreCounts();
    bool lessonIsSame() const;
    void failLater();
    bool contextGone() const { return m_hasContext && !m_context; }

    int m_rows = 0;
    ProvisionalRows m_added; // the rows this request appended
    QPointer<QObject> m_context;
    bool m_hasContext = false;
};
