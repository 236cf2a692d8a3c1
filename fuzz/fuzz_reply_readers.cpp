// Every request object's reply reader, over the real transport: a service on
// loopback answers each request with the fuzzed reply, and the request reads
// it into its module's state as it would the service's. The first byte picks
// the request; the rest is the reply XML, scrambled as the service sends it.
// A request of a new subsystem gets a line in requests().
//
// A request that has not ended within the bound is a finding: every
// exchange ends by the request time-out at the latest.
#include "FuzzSupport.h"

#include "Class/Net/Net_C_Get_Class_Information.h"
#include "Class/Net/Net_C_Get_JoinClassLister.h"
#include "Class/Net/Net_C_JoinClass.h"
#include "Class/Net/Net_C_Get_MessageLister.h"
#include "Class/Net/Net_Class.h"
#include "Class/Net/Net_C_Get_City.h"
#include "Class/Net/Net_C_Get_Class.h"
#include "Class/Net/Net_C_Get_County.h"
#include "Class/Net/Net_C_Get_Placard.h"
#include "Class/Net/Net_C_Get_Province.h"
#include "Class/Net/Net_C_Get_School.h"
#include "Class/Net/Net_C_CreateClass.h"
#include "Class/Net/Net_C_CreateSchool.h"
#include "Class/Var_Class.h"
#include "DivozOdedur/Net/Net_WK_Change_HandPatScreenType.h"
#include "DivozOdedur/Net/Net_WK_CreatePrintFile.h"
#include "DivozOdedur/Net/Net_WK_DeletePrintFile.h"
#include "DivozOdedur/Net/Net_WK_Detail.h"
#include "DivozOdedur/Net/Net_WK_GetHandlePat.h"
#include "DivozOdedur/Net/Net_WK_HandleExam.h"
#include "DivozOdedur/Net/Net_WK_PatExam.h"
#include "DivozOdedur/Net/Net_WK_UpPat.h"
#include "DivozOdedur/Net/Net_WK_Print.h"
#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"
#include "DivozOdedur/Net/Net_WK_ExerciseExam.h"
#include "DivozOdedur/Net/Net_WK_ExerciseSituation.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/CustomListRecord.h"
#include "HomePage/MainDataRecord.h"
#include "HomePage/Net/Net_HP_AddCustom.h"
#include "HomePage/Net/Net_HP_AddExam.h"
#include "HomePage/Net/Net_HP_AddExercise.h"
#include "HomePage/Net/Net_HP_ChangeCiYuDoType.h"
#include "HomePage/Net/Net_HP_ChangeTongYinDoType.h"
#include "HomePage/Net/Net_HP_DeleteCustom.h"
#include "HomePage/Net/Net_HP_DeleteExam.h"
#include "HomePage/Net/Net_HP_DeleteExercise.h"
#include "HomePage/Net/Net_HP_Exercise_Custom.h"
#include "HomePage/Net/Net_HP_Exercise_Detail.h"
#include "HomePage/Net/Net_HP_Exercise_Exam.h"
#include "HomePage/Net/Net_HP_Exercise_Situation.h"
#include "HomePage/Net/Net_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Net/Net_L_ChengYu_Search.h"
#include "Language/Net/Net_L_CiYu_Search.h"
#include "Language/Net/Net_L_DuoYin_Search.h"
#include "Language/Net/Net_L_FanYi_Search.h"
#include "Language/Net/Net_L_JinYi_Search.h"
#include "Language/Net/Net_L_TongYin_Search.h"
#include "LanguageListen/Net/Net_LL_AddClassWords.h"
#include "LanguageListen/Net/Net_LL_AddCustom.h"
#include "LanguageListen/Net/Net_LL_AddWords.h"
#include "LanguageListen/Net/Net_LL_AddWords_Search.h"
#include "LanguageListen/Net/Net_LL_AddWrongWords.h"
#include "LanguageListen/Net/Net_LL_ChangeDoDetail.h"
#include "LanguageListen/Net/Net_LL_ChooseBook.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Net/Net_LL_CustomExan.h"
#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Net/Net_LL_ReviewExam.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Net/Net_LL_WrongExam.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "MathCount/Net/Net_MC_AddCustom.h"
#include "MathCount/Net/Net_MC_AgainstList.h"
#include "MathCount/Net/Net_MC_AgainstSituation.h"
#include "MathCount/Net/Net_MC_CustomExam.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Net/Net_MC_Exam.h"
#include "MathCount/Var_MathCount.h"
#include "Mine/Net/Net_M_Statistics_Count.h"
#include "Mine/Net/Net_M_Statistics_Exercise.h"
#include "Mine/Net/Net_M_Statistics_Listen.h"
#include "Mine/Net/Net_M_Statistics_StudyTime.h"
#include "Mine/Net/Net_M_Feedback.h"
#include "Mine/Net/Net_M_UpFeedback.h"
#include "Mine/Var_Mine.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Net/Net_JugeUserName.h"
#include "Public/Net/Net_Login.h"
#include "Public/Net/Net_Login_Other.h"
#include "Public/Net/Net_OpenId_Login.h"
#include "Public/Net/Net_Register.h"
#include "Public/Net/Net_Set_Information.h"
#include "Public/Net/Net_Set_StudyGrade.h"
#include "Public/Net/Net_Start.h"
#include "Public/Net/Net_Stroll.h"
#include "Public/Net/Net_Version.h"
#include "Public/Net/Net_VersionUpData.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "common/Scramble.h"
#include "common/Settings.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Answers every HTTP request it is sent with the current body, keeping the
// connection. It is the proxy of every exchange as well, so an address that a
// reply gives (a movie to load) never leaves the machine.
class Service : public QObject
{
public:
    Service()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QByteArray body;

private:
    void serve(QTcpSocket *socket)
    {
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            *received += socket->readAll();
            for (;;) {
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                qsizetype length = 0;
                for (const QByteArray &line : received->left(end).split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                if (received->size() < end + 4 + length)
                    return;
                received->remove(0, end + 4 + length);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

using Maker = std::function<QObject *()>;

// A chosen book with one unit of two lessons not loaded yet and one custom
// list, so the dictation readers have places to copy into.
void freshDictation()
{
    using V = Var_LanguageListen;
    V::LL_BookId = 201;
    V::LL_StudyDetail = 1;
    V::LL_Book_Num = 1;
    V::LL_Book_Id = {201};
    V::LL_Book_Sys = {1};
    V::LL_NowChoose_Book = 0;
    V::LL_Unit_Num = 1;
    V::LL_Unit_PassNum = {1};
    V::LL_Unit_TotalNum = {3};
    V::LL_Unit_CourseNum = {2};
    V::LL_Unit_CourseId = {{1001, 1002}};
    V::LL_Unit_CourseName = {{QStringLiteral("a"), QStringLiteral("b")}};
    V::LL_Unit_CoursePassNum = {{1, 0}};
    V::LL_Unit_CourseTotalNum = {{2, 1}};
    V::LL_Unit_CourseData = {{nullptr, nullptr}};
    V::LL_Unit_CourseLoader = {{0, 0}};
    V::LL_Custom_Num = 1;
    V::LL_Custom_Id = {5301};
    V::LL_Custom_Name = {QStringLiteral("c")};
    V::LL_Custom_PassNum = {0};
    V::LL_Custom_TotalNum = {0};
    V::LL_Custom_Data = {nullptr};
    V::LL_Custom_Loader = {0};
}

// One unit of one drill type and one custom drill, both chosen, so the
// problem set readers have titles to take.
void freshArithmetic()
{
    using V = Var_MathCount;
    V::FunClearStudyList();
    V::MC_Mold_Num = 1;
    V::MC_Mold_Id = {501};
    V::MC_Mold_Name = {QStringLiteral("u")};
    V::MC_Mold_Practice_Num = {1};
    V::MC_Mold_Practice_Id = {{5011}};
    V::MC_Mold_Practice_Name = {{QStringLiteral("d")}};
    V::MC_Custom_Num = 1;
    V::MC_Custom_Id = {9001};
    V::MC_Custom_Name = {QStringLiteral("c")};
    V::MC_Custom_Times = {0};
    V::MC_Custom_CorrectRate = {0};
    V::MC_Custom_Configure = {CustomConfigure{20, 1, 2, 0, 2, 0, 10000, 0, QStringLiteral("1"), QString()}};
    V::MC_NowShow_Mold = 0;
    V::MC_NowShow_Practice = 0;
    V::MC_NowShow_Custom = 0;
}

// One wrong-item exercise, a poem group, being run.
void freshBook()
{
    using V = Var_DivozOdedur;
    V::FunClearExercises();
    V::FunInsertExercise(61, QStringLiteral("p"), 2, 1, 0, 3, 3, 15);
    V::WK_Exercise_NowShow = 0;
}

const std::vector<Maker> &requests()
{
    static const std::vector<Maker> makers = {
        [] { return new Net_Login({}, {}); },
        [] { return new Net_OpenId_Login({}, {}); },
        [] { return new Net_Login_Other(2, QStringLiteral("code"), {}, {}); },
        [] { return new Net_Register(QStringLiteral("name"), QStringLiteral("pw"), {}, {}); },
        [] { return new Net_JugeUserName(QStringLiteral("name"), {}, {}); },
        [] { return new Net_Start({}, {}); },
        [] { return new Net_Stroll({}, {}); },
        [] { return new Net_Version; },
        [] { return new Net_VersionUpData; },
        [] { return new Net_Set_Information(ProfileUpdateData{}); },
        [] { return new Net_Set_StudyGrade(1, 3, 1, {}, {}); },
        [] { return new Net_HomePage({}, {}); },
        [] { return new Net_HP_Exercise_Detail(0, {}, {}); },
        [] { return new Net_HP_Exercise_Custom(0, {}, {}); },
        [] { return new Net_HP_Exercise_Exam({}, {}); },
        [] { return new Net_HP_Exercise_Situation(std::make_shared<AnswerResultRecord>()); },
        [] { return new Net_HP_AddExercise(0, 1, {}, {}); },
        [] { return new Net_HP_AddCustom(QStringLiteral("list"), {}, {}); },
        [] { return new Net_HP_DeleteCustom({}, {}); },
        [] { return new Net_HP_DeleteExam(0, {}, {}); },
        [] { return new Net_HP_DeleteExercise(0, {}, {}); },
        [] { return new Net_HP_ChangeCiYuDoType; },
        [] { return new Net_HP_ChangeTongYinDoType; },
        [] { return new Net_LL_Detail({}, {}); },
        [] { return new Net_MC_Detail({}, {}); },
        [] { return new Net_WK_Detail({}, {}); },
        [] { return new Net_Class({}, {}); },
        [] {
            freshDictation();
            return new Net_LL_CourseExan(0, 1, {}, {});
        },
        [] {
            freshDictation();
            return new Net_LL_ChangeDoDetail({}, {});
        },
        [] {
            freshDictation();
            return new Net_LL_ChooseBook({}, {});
        },
        [] {
            freshDictation();
            return new Net_LL_AddCustom(QStringLiteral("list"), {}, {});
        },
        [] {
            freshDictation();
            return new Net_LL_CustomExan(0, {}, {});
        },
        [] {
            freshDictation();
            // The open lesson, loaded, takes two class words over.
            using V = Var_LanguageListen;
            V::LL_Unit_CourseData[0][0] = std::make_shared<DictationListRecord>();
            V::LL_Unit_CourseLoader[0][0] = 2;
            V::LL_ShowUnit = 0;
            V::LL_ShowCourse = 0;
            AddClassWordsData rows;
            rows.addexamnum = 2;
            rows.addexamid = {31, 32};
            rows.addexamword = {QStringLiteral("a"), QStringLiteral("b")};
            rows.addexamwords = {QStringLiteral("a"), QStringLiteral("ab")};
            rows.addexampinyin = {QStringLiteral("a1"), QStringLiteral("b2")};
            rows.addexampinyinother = {QString(), QStringLiteral("a1")};
            return new Net_LL_AddClassWords(rows);
        },
        [] {
            freshDictation();
            return new Net_LL_Wrong({}, {});
        },
        [] {
            freshDictation();
            AddWrongWordsData data;
            data.addexamnum = 2;
            data.addexamword = {QStringLiteral("a"), QStringLiteral("b")};
            data.addexamwords = {QStringLiteral("a"), QStringLiteral("bc")};
            data.addexampinyin = {QStringLiteral("a"), QStringLiteral("b|c")};
            return new Net_LL_AddWrongWords(data);
        },
        [] {
            freshArithmetic();
            return new Net_MC_Exam({}, {});
        },
        [] {
            freshArithmetic();
            return new Net_MC_CustomExam(Var_MathCount::MC_Custom_Configure.at(0), {}, {});
        },
        [] {
            freshDictation();
            return new Net_LL_WrongExam({}, {});
        },
        [] {
            freshDictation();
            Var_LanguageListen::LL_ShowUnit = 0;
            return new Net_LL_ReviewExam({}, {});
        },
        [] { return new Net_LL_AddWords_Search(QStringLiteral("ab c"), {}, {}); },
        [] {
            freshDictation();
            // Two typed words into the open lesson, loaded.
            using V = Var_LanguageListen;
            V::LL_Unit_CourseData[0][0] = std::make_shared<DictationListRecord>();
            V::LL_Unit_CourseLoader[0][0] = 2;
            V::LL_ShowStart_Type = 1;
            V::LL_ShowUnit = 0;
            V::LL_ShowCourse = 0;
            AddWordsData data;
            data.addexamnum = 2;
            data.addexamword = {QStringLiteral("a"), QStringLiteral("b")};
            data.addexamwords = {QStringLiteral("ab"), QStringLiteral("b")};
            data.addexampinyin = {QStringLiteral("a1|b2"), QStringLiteral("b2")};
            return new Net_LL_AddWords(data);
        },
        // A redo batch's pictures and voice notes come from the same
        // service, through the proxy.
        [] { return new Net_WK_PatExam(2, 10, 0, {}, {}); },
        [] { return new Net_WK_Change_HandPatScreenType; },
        [] {
            freshBook();
            return new Net_WK_ExerciseExam(0, 0, {}, {});
        },
        [] {
            freshBook();
            auto record = std::make_shared<AnswerResultRecord>();
            record->examnum = 1;
            record->examid = {QStringLiteral("7")};
            return new Net_WK_ExerciseSituation(record);
        },
        // A custom drill saved, the opponents of a drill type, a versus result.
        [] {
            freshArithmetic();
            return new Net_MC_AddCustom(QStringLiteral("a"), Var_MathCount::MC_Custom_Configure.at(0), {}, {});
        },
        [] {
            freshArithmetic();
            Var_MathCount::MC_NowShow_Mold = 0;
            Var_MathCount::MC_NowShow_Practice = 0;
            return new Net_MC_AgainstList({}, {});
        },
        [] {
            freshArithmetic();
            Var_MathCount::MC_NowShow_Mold = 0;
            Var_MathCount::MC_NowShow_Practice = 0;
            Var_MathCount::MC_Mold_Practice_VSWinNum = {{0}};
            Var_MathCount::MC_Mold_Practice_VSLoseNum = {{0}};
            Var_MathCount::MC_Mold_Practice_VSBestScore = {{0}};
            Var_MathCount::MC_Mold_Practice_VSBestUseTime = {{0}};
            auto record = std::make_shared<AgainstResultData>();
            record->entertype = 1;
            record->userrightnum = 2;
            record->userwrongnum = 1;
            return new Net_MC_AgainstSituation(record);
        },
        // The registration batch: its pictures come from the same service.
        [] { return new Net_WK_GetHandlePat({}, {}); },
        [] {
            Var_DivozOdedur::WK_HandlePat_Num = 2;
            Var_DivozOdedur::WK_HandlePat_Id = {5, 6};
            Var_DivozOdedur::WK_HandlePat_Subject = {1, 7};
            Var_DivozOdedur::WK_HandlePat_QuestionType = {0, 2};
            Var_DivozOdedur::WK_HandlePat_Answer = {1, -1};
            Var_DivozOdedur::WK_HandlePat_Explain = {QString(), QString()};
            Var_DivozOdedur::WK_HandlePat_Knowledge = {QString(), QString()};
            return new Net_WK_HandleExam(2, {}, {});
        },
        // The printable document, on the sign-in host through the proxy,
        // and the removal of one of the history's documents.
        [] { return new Net_WK_CreatePrintFile({101, 205}, {}, {}); },
        [] {
            Var_DivozOdedur::PrintFile_Id = {501};
            Var_DivozOdedur::PrintFile_Num = 1;
            return new Net_WK_DeletePrintFile(0, {}, {});
        },
        [] {
            // The same reply answers the picture POST and the undealt questions.
            using V = Var_DivozOdedur;
            V::WK_UnHandlePat_Num = 1;
            V::WK_UnHandlePat_Picture_Data = {QByteArrayLiteral("jpeg")};
            V::WK_UnHandlePat_Gestures = {QString()};
            V::WK_HandlePat_Num = 1;
            return new Net_WK_UpPat(1, {}, {});
        },
        // A print page with its thumbnails, through the proxy, into a
        // subject's cache that may have more pages; the document list.
        [] {
            Var_DivozOdedur::FunPrint(2).clear();
            Var_DivozOdedur::FunPrint(2).LoaderOver = 1;
            return new Net_WK_Print(2, {}, {});
        },
        [] { return new Net_WK_PrintFileAdressList({}, {}); },
        // The item editors' searches.
        [] { return new Net_L_JinYi_Search(QStringLiteral("高兴,美丽"), {}, {}); },
        [] { return new Net_L_FanYi_Search(QStringLiteral("高兴"), {}, {}); },
        [] { return new Net_L_TongYin_Search(QStringLiteral("快乐"), {}, {}); },
        [] { return new Net_L_ChengYu_Search(QStringLiteral("画蛇添足"), {}, {}); },
        [] { return new Net_L_CiYu_Search(1, QStringLiteral("长大"), {}, {}); },
        [] { return new Net_L_DuoYin_Search(QStringLiteral("行,,长"), {}, {}); },
        // New custom items into an open, loaded list: the reply's ids go
        // into its cached record.
        [] {
            using V = Var_HomePage;
            V::Exercise_AddList_Num = 1;
            V::Exercise_AddList_NowDo = 0;
            V::Exercise_AddList_Id = {72};
            V::Exercise_AddList_Loader = {2};
            V::Exercise_AddList_TotalNum = {0};
            V::Exercise_AddList_Data = {std::make_shared<CustomListRecord>()};
            V::Custom_Exam_Num = 0;
            auto record = std::make_shared<AddExamRecord>();
            record->addRow(QStringLiteral("青"), QStringLiteral("青草"), QStringLiteral("qīnɡ"),
                           {QStringLiteral("清"), QStringLiteral("请"), QStringLiteral("晴"), QStringLiteral("情")});
            record->addRow(QStringLiteral("晴"), QStringLiteral("晴天"), QString());
            return new Net_HP_AddExam(record);
        },
        // The join requests of a room on show.
        [] {
            Var_Class::C_NowShow_Id = 77;
            Var_Net::Net_C_Get_JoinClassLister_Success = 0;
            return new Net_C_Get_JoinClassLister({}, {});
        },
        // The conversations of the class on show, over a longer list.
        [] {
            Var_Net::Net_C_Get_MessageLister_Success = 0;
            Var_Class::C_MessageLister_Num = 0;
            Var_Class::C_MessageLister_MemberId = {1, 2, 3};
            return new Net_C_Get_MessageLister({}, {});
        },
        // A page of notices after the first, stored by the callers' rule.
        [] {
            Var_Class::C_Placard_GetPage = 1;
            Var_Class::C_Placard_MessageNum = 1;
            Var_Class::C_Placard_MessageId = {7};
            Var_Class::C_Placard_MessageDetail = {QStringLiteral("a")};
            Var_Class::C_Placard_MessageDate = {QStringLiteral("2026-03-08")};
            auto *request = new Net_C_Get_Placard(1, {}, {});
            request->fun_Success = [request] { request->FunStore(); };
            return request;
        },
        // The personal area's statistics series, over longer arrays left
        // from a reply before; an exercise's into its entry of the hub's list.
        [] {
            Var_Mine::S_Listen_Record_Num = 0;
            Var_Mine::S_Listen_Record_Date = {QStringLiteral("2024-09-16"), QString()};
            return new Net_M_Statistics_Listen({}, {});
        },
        [] {
            Var_Mine::S_Count_Record_Num = 0;
            Var_Mine::S_Count_Record_CorrectRate = {50.0, 75.0, 100.0};
            return new Net_M_Statistics_Count({}, {});
        },
        [] {
            Var_Mine::S_StudyTime_Record_Num = 0;
            Var_Mine::S_StudyTime_Record_UseTime = {60};
            return new Net_M_Statistics_StudyTime({}, {});
        },
        [] {
            Var_HomePage::FunClearLists();
            Var_HomePage::FunAppendExercise(13, QStringLiteral("e"), 7, 1, 0, 0, QString());
            MainDataRecord record;
            record.FunFill();
            Var_Mine::FunTakeHandOver(record);
            return new Net_M_Statistics_Exercise(0, {}, {});
        },
        // The class of an invitation code.
        [] { return new Net_C_Get_Class_Information(QStringLiteral(" QX7K2M "), {}, {}); },
        // A join request, with the managers and the request's id.
        [] { return new Net_C_JoinClass(QStringLiteral("申请人：a&<b"), QStringLiteral("QX7K2M"), {}, {}); },
        // The find-or-create wizard's lookups, each over a longer list.
        [] {
            Var_Net::Net_C_Province_Success = 0;
            Var_Class::C_Province_Id = {1, 2, 3};
            return new Net_C_Get_Province({}, {});
        },
        [] {
            Var_Class::C_City_Id = {1, 2, 3};
            return new Net_C_Get_City(11, {}, {});
        },
        [] {
            Var_Class::C_County_Id = {1, 2, 3};
            return new Net_C_Get_County(1101, {}, {});
        },
        [] {
            Var_Class::C_School_Id = {1, 2, 3};
            return new Net_C_Get_School(110108, {}, {});
        },
        [] {
            Var_Class::C_Class_Id = {1, 2, 3};
            return new Net_C_Get_Class(1108, {}, {});
        },
        // The feedback thread over a longer one; a question in front of it.
        [] {
            Var_Mine::Feedback_List_Num = 0;
            Var_Mine::Feedback_List_Id = {1, 2, 3};
            return new Net_M_Feedback({}, {});
        },
        [] {
            Var_Mine::Feedback_List_Num = 1;
            Var_Mine::Feedback_List_Id = {9};
            Var_Mine::Feedback_List_Serial = {};
            return new Net_M_UpFeedback(QStringLiteral("为什么"), {});
        },
        // A school and a class founded: the new ids and the class's code.
        [] { return new Net_C_CreateSchool(110108, QStringLiteral("a & <b>"), {}, {}); },
        [] { return new Net_C_CreateClass(1108, 2024, QStringLiteral("一班"), {}, {}); },
    };
    return makers;
}

Service *service()
{
    static Service *instance = [] {
        FuzzSupport::app();
        Settings settings;
        settings.requestTimeoutMs = 1000;
        // Loads that follow a reply end within the bound too.
        settings.mediaTimeoutMs = 1000;
        Settings::setCurrent(settings);
        auto *made = new Service;
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), made->port()));
        Var_Basic::Net_Address = QStringLiteral("http://127.0.0.1:%1%2").arg(made->port()).arg(QLatin1String(Var_Basic::ApiPath));
        // The notice of a sign-in elsewhere goes onto the root view.
        Face_Parents::sprite_Parents = new DisplayObject;
        return made;
    }();
    return instance;
}

// The notice a -1 put up is closed as the pupil would close it.
void closeNotices()
{
    DisplayObject *root = Face_Parents::sprite_Parents;
    for (QGraphicsItem *item : root->childItems()) {
        if (auto *tips = qobject_cast<Face_Tips *>(static_cast<QGraphicsObject *>(item)))
            tips->dispatchEvent(QStringLiteral("FunBtn"));
    }
    Var_Basic::User_HasLoader_InOtherPlace = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Service *answering = service();
    const Settings &settings = Settings::current();
    const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    answering->body = Scramble::wrapReply(xml, settings.scrambleShift, settings.fillerAlphabet).toLatin1();

    Var_Net flagsAfresh;
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    const std::vector<Maker> &makers = requests();
    QPointer<QObject> request = makers.at(data[0] % makers.size())();
    if (!FuzzSupport::runUntil([&request] { return request.isNull(); }, 10000)) {
        fprintf(stderr, "request %d did not end\n", int(data[0] % makers.size()));
        std::abort();
    }
    closeNotices();
    // What the request left for later (its transport, a notice) goes too.
    FuzzSupport::runUntil([] { return false; }, 0);
    return 0;
}
