/*
 * Builds a fixed dictation model in the static lists of Var_LanguageListen and turns the state
 * after a run into short texts that a test can compare. listItems() feeds both the stored records,
 * through recordOf(), and the run set, through runSet() and setRunSet(). setListRunModel() puts
 * these together with the counts and the wrong-word book. passes() and wrongBook() read results
 * back, while upData() builds the upload record separately from that state.
 */
#include "support/ListRunModel.h"

#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Var/LoadState.h"

#include <QStringList>

namespace TestSupport {

namespace {

using V = Var_LanguageListen;

DictationItem item(int id, int sys, const QString &word, const QString &ciyu, const QString &pinyin,
                   const QString &other, int pass, const QList<int> &record)
{
    DictationItem made;
    made.topicid = id;
    made.sys = sys;
    made.word = word;
    made.ciyu = ciyu;
    made.pinyin = pinyin;
    made.pinyinOther = other;
    made.pass = pass;
    made.passResult = record;
    return made;
}

// {1, 0} becomes "1,0", and an empty list becomes an empty string.
QString joined(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(','));
}

} // namespace

// The last two items share id 3 and differ in sys, so an item is identified by the pair; matching
// by id alone would mix them up.
QList<DictationItem> listItems()
{
    return {
        item(1, 1, QStringLiteral("大"), QStringLiteral("大小"), QStringLiteral("dà"), QStringLiteral("xiǎo"), 1, {1, 1}),
        item(2, 1, QStringLiteral("小"), QStringLiteral("大小"), QStringLiteral("xiǎo"), QStringLiteral("dà"), 0, {0, 0}),
        item(3, 1, QStringLiteral("蝌"), QStringLiteral("小蝌蚪"), QStringLiteral("kē"), QStringLiteral("xiǎo,dǒu"), 1,
             {1, 1, 1}),
        item(3, 2, QStringLiteral("蚪"), QStringLiteral("小蝌蚪"), QStringLiteral("dǒu"), QStringLiteral("xiǎo,kē"), 1,
             {1, 1, 1}),
    };
}

QList<DictationItem> runSet()
{
    return listItems() << item(7, 1, QStringLiteral("妈"), QStringLiteral("妈妈"), QStringLiteral("mā"),
                               QStringLiteral("mā"), 0, {0, 0});
}

// Each call makes a new record. The lesson and the custom list therefore hold equal items but
// separate objects, and a change to one does not show in the other.
std::shared_ptr<DictationListRecord> recordOf(const QList<DictationItem> &items)
{
    auto record = std::make_shared<DictationListRecord>();
    for (const DictationItem &each : items)
        record->append(each);
    return record;
}

// Replaces the whole run set. The lists are parallel, so a field added to one needs its clear and
// its append here, or index i stops meaning the same item everywhere.
void setRunSet(const QList<DictationItem> &items)
{
    V::LL_Exam_Num = int(items.size());
    V::LL_Exam_Id.clear();
    V::LL_Exam_Sys.clear();
    V::LL_Exam_Word.clear();
    V::LL_Exam_Words.clear();
    V::LL_Exam_Pinyin.clear();
    V::LL_Exam_Pinyin_Other.clear();
    V::LL_Exam_Pass.clear();
    V::LL_Exam_PassResult.clear();
    for (const DictationItem &each : items) {
        V::LL_Exam_Id << each.topicid;
        V::LL_Exam_Sys << each.sys;
        V::LL_Exam_Word << each.word;
        V::LL_Exam_Words << each.ciyu;
        V::LL_Exam_Pinyin << each.pinyin;
        V::LL_Exam_Pinyin_Other << each.pinyinOther;
        V::LL_Exam_Pass << each.pass;
        V::LL_Exam_PassResult << each.passResult;
    }
}

void setListRunModel()
{
    V::LL_BookId = 201;
    V::LL_StudyDetail = 1;
    V::LL_Book_Num = 1;
    V::LL_Book_Id = {201};
    V::LL_Book_Name = {QStringLiteral("二年级上册")};
    V::LL_Book_Sys = {1};
    V::LL_Book_HasClass = {0};
    V::LL_Book_HasChoose = {1};
    V::LL_NowChoose_Book = 0;

    V::LL_Unit_Num = 1;
    V::LL_Unit_Id = {11};
    V::LL_Unit_Name = {QStringLiteral("第一单元")};
    // The unit's counts are the sums over its lessons: 0 + 1 passed and 4 + 5 in total. They are
    // written out, not computed, so a change to a lesson's numbers has to be made here too.
    V::LL_Unit_PassNum = {1};
    V::LL_Unit_TotalNum = {9};
    V::LL_Unit_CourseNum = {2};
    V::LL_Unit_CourseId = {{1001, 1002}};
    V::LL_Unit_CourseName = {{QStringLiteral("小蝌蚪找妈妈"), QStringLiteral("我是什么")}};
    V::LL_Unit_CoursePassNum = {{0, 1}};
    V::LL_Unit_CourseTotalNum = {{4, 5}};
    // Record and load state go in pairs: the lesson without a record is the one marked NotLoaded.
    V::LL_Unit_CourseData = {{recordOf(listItems()), nullptr}};
    V::LL_Unit_CourseLoader = {{LoadState::Loaded, LoadState::NotLoaded}};

    V::LL_Custom_Num = 1;
    V::LL_Custom_Id = {5301};
    V::LL_Custom_Name = {QStringLiteral("我的易错字")};
    V::LL_Custom_PassNum = {0};
    V::LL_Custom_TotalNum = {4};
    V::LL_Custom_Data = {recordOf(listItems())};
    V::LL_Custom_Loader = {LoadState::Loaded};

    // The first word, id 2 of sys 1, is also in the run set, while id 9 of sys 0 is not. The entry
    // for id 2 is passed here although the list item is not.
    V::LL_WrongExam_Num = 2;
    V::LL_WrongExam_Id = {2, 9};
    V::LL_WrongExam_Sys = {1, 0};
    V::LL_WrongExam_Word = {QStringLiteral("小"), QStringLiteral("书")};
    V::LL_WrongExam_Words = {QStringLiteral("大小"), QStringLiteral("书本")};
    V::LL_WrongExam_Pinyin = {QStringLiteral("xiǎo"), QStringLiteral("shū")};
    V::LL_WrongExam_Pinyin_Other = {QStringLiteral("dà"), QStringLiteral("běn")};
    V::LL_WrongExam_Pass = {1, 0};
    V::LL_WrongExam_PassResult = {{1, 1}, {2, 0}};
    V::LL_Wrong_PassNum = 1;
    V::LL_Wrong_TotalNum = 2;

    V::LL_ShowStart_Type = 1;
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    V::LL_ShowCustom = 0;
    setRunSet(runSet());
}

// For the record of listItems() this gives "1:1,1 0:0,0 1:1,1,1 1:1,1,1". value() fills in
// defaults where a list is shorter than examnum, so a mismatch shows up in the text.
QString passes(const DictationListRecord &record)
{
    QStringList texts;
    for (int i = 0; i < record.examnum; ++i)
        texts.append(QString::number(record.exampass.value(i)) + QLatin1Char(':') + joined(record.exampassresult.value(i)));
    return texts.join(QLatin1Char(' '));
}

// After setListRunModel() the text is "2/1 小 xiǎo 大小 1:1,1 | 9/0 书 shū 书本 0:2,0". LL_WrongExam_Num
// sets the end, so entries beyond it are left out.
QString wrongBook()
{
    QStringList texts;
    for (int i = 0; i < V::LL_WrongExam_Num; ++i)
        texts.append(QStringLiteral("%1/%2 %3 %4 %5 %6:%7")
                         .arg(V::LL_WrongExam_Id.value(i))
                         .arg(V::LL_WrongExam_Sys.value(i))
                         .arg(V::LL_WrongExam_Word.value(i), V::LL_WrongExam_Pinyin.value(i),
                              V::LL_WrongExam_Words.value(i))
                         .arg(V::LL_WrongExam_Pass.value(i))
                         .arg(joined(V::LL_WrongExam_PassResult.value(i))));
    return texts.join(QStringLiteral(" | "));
}

ListenUpData upData(const QList<UpEntry> &entries, int type, int usertime)
{
    ListenUpData data;
    data.type = type;
    data.usertime = usertime;
    data.examnum = int(entries.size());
    for (const UpEntry &entry : entries) {
        data.examid << entry.id;
        data.examsys << entry.sys;
        data.examdonum << entry.done;
        data.examwrongnum << entry.wrong;
        // The pass mark follows from the wrong count alone: 0 wrong gives 1, and 2 wrong give 0,
        // whatever the entry's record says.
        data.exampass << (entry.wrong > 0 ? 0 : 1);
        data.exampassresult << entry.record;
    }
    return data;
}

} // namespace TestSupport
