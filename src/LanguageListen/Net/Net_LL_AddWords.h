#pragma once

#include "LanguageListen/AddWordsData.h"
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/ProvisionalRows.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

// user.DX_AddTopic4Tx: typed words into the open lesson or custom list.
// The words the list already holds are dropped (same phrase and target in
// character mode, same phrase in phrase mode); the others are appended to
// the list's record and every count is stored before the request goes, so
// the screens show them at once. The server's ids (`addid`, one per word in
// order) go to the entries this request appended, found by identity: a
// take-over may append behind them meanwhile. A failure, a reply short of
// ids included, takes exactly those entries out again and counts anew.
// The counts sent include the wrong-word book's, so a book not loaded yet
// is loaded first; when that fails, the add fails. Without the list's
// record or a chosen book nothing changes and nothing is sent; the failure
// then comes on a later turn.
class Net_LL_AddWords : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_LL_AddWords(const AddWordsData &data, QObject *context = nullptr);

    QString str_Session;
    int int_BookId = 0;
    int int_Start_Type = 0; // 1 a lesson, 2 a custom list
    int int_Unit_Num = 0;
    int int_Course_Num = 0;
    int int_CourseId = 0;
    int int_Custom_Num = 0;
    int int_CustomId = 0;
    int int_Mode = 1;
    std::shared_ptr<DictationListRecord> obj_Exam_Data;
    // The entries that passed the filter.
    AddWordsData obj_Add_Data;
    int int_AddExam_Num = 0;

private:
    // Filters, appends and stores the counts.
    void FunWithBook(const AddWordsData &data);
    void FunAssExamData();
    void FunAddWords();
    void FunAssData();
    void readFailure() override;

    bool listIsSame() const;
    void FunCutBack();
    // Counts the list and the book again and stores the current mode's.
    void FunStoreCounts();
    void failLater();
    bool contextGone() const { return m_hasContext && !m_context; }

    ProvisionalRows m_rows; // the entries this request appended
    QPointer<QObject> m_context;
    bool m_hasContext = false;
};
