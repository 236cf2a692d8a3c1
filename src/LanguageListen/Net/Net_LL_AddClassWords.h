#pragma once

#include "LanguageListen/AddClassWordsData.h"
#include "LanguageListen/DictationListRecord.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

// user.DX_AddClsWords: appends class words to the open lesson's record
// (LL_ShowCourse of LL_ShowUnit) and stores them on the server, which gives
// them their ids. The rows and the lesson's and unit's counts are in the
// model before the request goes; the ids come with the reply (`addid`, one
// per row in order). A failure, a reply without one usable id per row
// included, cuts the record back to the items it held and counts the lesson
// again. Without the lesson's record or a chosen book nothing changes and
// nothing is sent; the failure then comes on a later turn.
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

    // Where each appended row stands now, -1 when it is gone. Rows are found
    // from the end: they were appended there, and a row the list held before
    // cannot hide one.
    QList<int> appendedPlaces() const;
    // Takes the appended rows out again and counts the lesson anew.
    void FunCutBack();
    // Stores the lesson's counts of the mode and the unit's, from its record.
    void FunStoreCounts();
    bool lessonIsSame() const;
    void failLater();
    bool contextGone() const { return m_hasContext && !m_context; }

    int m_rows = 0;
    bool m_appended = false;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
};
