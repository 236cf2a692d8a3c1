// The drill state of a Chinese run: filling it from a reply, the code tables
// and the result entries of the upload.
#include "Language/AnswerResultRecord.h"
#include "Language/Var_Language.h"
#include "Public/Net/ReplyEnvelope.h"

#include <QtTest>

// Lets the enum be a column of the test data; it has to come before the first use of the type
// there.
Q_DECLARE_METATYPE(Var_Language::Drill)

namespace {

// Builds one item whose ciyu, pinyin and sys derive from its id: id 1 gives c1, p1 and s1. The
// three option elements are always written, even when empty. The texts go in unescaped, so they
// must not hold markup.
QString item(const QString &id, const QString &word = {}, const QString &option1 = {},
             const QString &option2 = {}, const QString &option3 = {})
{
    return QStringLiteral("<item><topicid>%1</topicid><word>%2</word><ciyu>c%1</ciyu><pinyin>p%1</pinyin>"
                          "<sys>s%1</sys><selpass>0</selpass><option1>%3</option1><option2>%4</option2>"
                          "<option3>%5</option3></item>")
        .arg(id, word, option1, option2, option3);
}

// Wraps the items in a successful reply, as the filling works on the elements of a parsed
// envelope.
ReplyEnvelope reply(const QString &items)
{
    return ReplyEnvelope::fromXml(QString("<root><success>1</success>" + items + "</root>").toUtf8());
}

// Fills the shared static state of Var_Language. It outlives the single test, so later tests find
// what earlier ones left there.
void fill(const QString &items, int doType = 0, int shiCiDoType = 0)
{
    // The envelope holds the document the elements live in.
    const ReplyEnvelope envelope = reply(items);
    Var_Language::FunFillExam(envelope.items(), doType, shiCiDoType);
}

// Numbers the ids from 0 and marks the other texts with the prefix: "old" gives the ids old0, old1
// and so on, each with the single option oldx. Entries of two fills can thus be told apart.
QString items(int count, const QString &prefix)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += item(QString(prefix + QString::number(i)), prefix, QString(prefix + QLatin1Char('x')));
    return text;
}

// Writes each pair as name=value and keeps the order, so a comparison also checks the order of the
// entries.
QStringList flatten(const DrillItemResult &result)
{
    QStringList list;
    for (const auto &[name, value] : result)
        list.append(QString(name + QLatin1Char('=') + value));
    return list;
}

} // namespace

class TestLanguageState : public QObject
{
    Q_OBJECT

private slots:
    // The second item lists its elements in another order and has no options, which shows that the
    // fields are found by name and not by position.
    void fillCopiesFieldsInReplyOrder()
    {
        fill(QStringLiteral("<item><topicid>12</topicid><word>青</word><ciyu>青草</ciyu><pinyin>qīnɡ</pinyin>"
                            "<sys>1</sys><selpass>1</selpass><option1>清</option1></item>")
             + QStringLiteral("<item><sys>0</sys><selpass>0</selpass><topicid>13</topicid><word>春</word>"
                              "<ciyu>春天（﹍﹍）</ciyu><pinyin>chūn</pinyin></item>"));
        QCOMPARE(Var_Language::L_Exam_Num, 2);
        // Only the first two entries are compared, because the lists may still be longer from an
        // earlier fill.
        QCOMPARE(Var_Language::L_Exam_Id.mid(0, 2), QStringList({"12", "13"}));
        QCOMPARE(Var_Language::L_Exam_Word.mid(0, 2), QStringList({"青", "春"}));
        QCOMPARE(Var_Language::L_Exam_Words.mid(0, 2), QStringList({"青草", "春天（﹍﹍）"}));
        QCOMPARE(Var_Language::L_Exam_Pinyin.mid(0, 2), QStringList({"qīnɡ", "chūn"}));
        QCOMPARE(Var_Language::L_Exam_Sys.mid(0, 2), QStringList({"1", "0"}));
        QCOMPARE(Var_Language::L_Exam_Pass.mid(0, 2), QStringList({"1", "0"}));
        QCOMPARE(Var_Language::L_Exam_Options.at(0), QStringList({"清"}));
        QCOMPARE(Var_Language::L_Exam_Options.at(1), QStringList());
    }

    void fillBuildsOptions_data()
    {
        QTest::addColumn<QString>("option1");
        QTest::addColumn<QString>("option2");
        QTest::addColumn<QString>("option3");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all three") << "甲" << "乙" << "丙" << QStringList{"甲", "乙", "丙"};
        // Options close up: an empty one leaves no gap, so the place in the list does not tell
        // which element a text came from.
        QTest::newRow("first empty moves the second up") << "" << "乙" << "丙" << QStringList{"乙", "丙"};
        QTest::newRow("only the second") << "" << "乙" << "" << QStringList{"乙"};
        QTest::newRow("gap in the middle") << "甲" << "" << "丙" << QStringList{"甲", "丙"};
        QTest::newRow("none") << "" << "" << "" << QStringList{};
    }
    void fillBuildsOptions()
    {
        QFETCH(QString, option1);
        QFETCH(QString, option2);
        QFETCH(QString, option3);
        QFETCH(QStringList, expected);
        // A full earlier item at index 0 must not leak into the new list.
        fill(item("1", "w", "a", "b", "c"));
        fill(item("2", "w", option1, option2, option3));
        QCOMPARE(Var_Language::L_Exam_Options.at(0), expected);
        // The number is stored apart from the list and has to agree with it after the empty
        // options are dropped.
        QCOMPARE(Var_Language::L_Exam_Options_Num.at(0), int(expected.size()));
    }

    // Here the elements are missing altogether, not just empty. The outcome is the same: no
    // options, a count of 0 and an empty pinyin.
    void fillWithoutOptionElements()
    {
        fill(QStringLiteral("<item><topicid>5</topicid><word>床</word></item>"));
        QCOMPARE(Var_Language::L_Exam_Options.at(0), QStringList());
        QCOMPARE(Var_Language::L_Exam_Options_Num.at(0), 0);
        QCOMPARE(Var_Language::L_Exam_Pinyin.at(0), QString());
    }

    // A fill overwrites entries from the front and never shortens the lists. Code that reads them
    // has to stop at L_Exam_Num, not at the size of a list.
    void fillKeepsStaleEntries_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("longer then shorter") << 3 << 1;
        QTest::newRow("reply with no item") << 2 << 0;
        QTest::newRow("shorter then longer") << 1 << 3;
    }
    void fillKeepsStaleEntries()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        fill(items(before, "old"));
        fill(items(after, "new"));

        QCOMPARE(Var_Language::L_Exam_Num, after);
        // With 3 entries and then 1, all 3 places must remain. The sizes are checked with "at
        // least", since other tests may have left longer lists.
        const int kept = qMax(before, after);
        const QList<qsizetype> sizes{Var_Language::L_Exam_Id.size(),     Var_Language::L_Exam_Word.size(),
                                     Var_Language::L_Exam_Words.size(),  Var_Language::L_Exam_Pinyin.size(),
                                     Var_Language::L_Exam_Sys.size(),    Var_Language::L_Exam_Pass.size(),
                                     Var_Language::L_Exam_Options.size(), Var_Language::L_Exam_Options_Num.size()};
        for (qsizetype size : sizes)
            QVERIFY(size >= kept);
        for (int i = 0; i < after; ++i) {
            QCOMPARE(Var_Language::L_Exam_Id.at(i), QString("new" + QString::number(i)));
            QCOMPARE(Var_Language::L_Exam_Options.at(i), QStringList{"newx"});
        }
        // Runs only when the second fill was shorter. With 3 and then 1, the entries 1 and 2 must
        // still be the old ones in full, options included.
        for (int i = after; i < before; ++i) {
            QCOMPARE(Var_Language::L_Exam_Id.at(i), QString("old" + QString::number(i)));
            QCOMPARE(Var_Language::L_Exam_Word.at(i), QStringLiteral("old"));
            QCOMPARE(Var_Language::L_Exam_Options.at(i), QStringList{"oldx"});
            QCOMPARE(Var_Language::L_Exam_Options_Num.at(i), 1);
        }
    }

    void fillSetsTypes_data()
    {
        QTest::addColumn<int>("doType");
        QTest::addColumn<int>("shiCiDoType");
        QTest::addColumn<int>("expectedShiCi");
        // The earlier poem mode is 1.
        QTest::newRow("poem run writes its mode") << 2 << 3 << 3;
        // The poem mode is written only by a run of type 2; the 3 passed along with type 0 is
        // ignored, and the 1 stays.
        QTest::newRow("other run keeps the earlier mode") << 0 << 3 << 1;
    }
    void fillSetsTypes()
    {
        QFETCH(int, doType);
        QFETCH(int, shiCiDoType);
        QFETCH(int, expectedShiCi);
        // Sets a known earlier mode, so the result does not depend on which test ran before.
        fill(item("1"), 2, 1);
        fill(item("1"), doType, shiCiDoType);
        QCOMPARE(Var_Language::L_DoType, doType);
        QCOMPARE(Var_Language::L_ShiCi_DoType, expectedShiCi);
    }

    void poemModeOpens_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Var_Language::Drill>("drill");
        QTest::addColumn<QString>("name");
        QTest::newRow("1 recitation") << 1 << Var_Language::Drill::ShiCiRecitei << "背诵";
        QTest::newRow("2 knowledge") << 2 << Var_Language::Drill::ShiCiWrite << "知识点";
        QTest::newRow("3 writing") << 3 << Var_Language::Drill::ShiCiWrite << "默写";
        // Modes outside 1 to 3 open the writing drill as well, and only their empty name sets them
        // apart.
        QTest::newRow("unknown 0") << 0 << Var_Language::Drill::ShiCiWrite << "";
        QTest::newRow("unknown 4") << 4 << Var_Language::Drill::ShiCiWrite << "";
    }
    void poemModeOpens()
    {
        QFETCH(int, mode);
        QFETCH(Var_Language::Drill, drill);
        QFETCH(QString, name);
        QCOMPARE(Var_Language::FunShiCiDrill(mode), drill);
        // Type 2 is the poem run, for which the general table has to give the same drill as the
        // poem function.
        QCOMPARE(Var_Language::FunDrill(2, mode), drill);
        QCOMPARE(Var_Language::FunShiCiName(mode), name);
    }

    void exerciseTypeTable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Var_Language::Drill>("drill");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("customItems");
        using D = Var_Language::Drill;
        QTest::newRow("0") << 0 << D::TongYin << "同音字练习" << true;
        QTest::newRow("1") << 1 << D::DuoYin << "多音字练习" << true;
        // The one type that has a drill but no custom items. Its drill depends on the poem mode,
        // which is 1 throughout this table.
        QTest::newRow("2") << 2 << D::ShiCiRecitei << "诗词练习" << false;
        QTest::newRow("3") << 3 << D::ChengYu << "成语练习" << true;
        QTest::newRow("4") << 4 << D::FanYi << "反义词练习" << true;
        QTest::newRow("5") << 5 << D::JinYi << "近义词练习" << true;
        // Gaps in the numbering and values beyond either end give no drill, an empty title and no
        // custom items.
        QTest::newRow("6") << 6 << D::None << "" << false;
        QTest::newRow("7") << 7 << D::CiYu << "词语练习" << true;
        QTest::newRow("8") << 8 << D::None << "" << false;
        // Types 7 and 9 share their drill and title, so the type cannot be told back from either.
        QTest::newRow("9") << 9 << D::CiYu << "词语练习" << true;
        QTest::newRow("10") << 10 << D::None << "" << false;
        QTest::newRow("-1") << -1 << D::None << "" << false;
    }
    void exerciseTypeTable()
    {
        QFETCH(int, type);
        QFETCH(Var_Language::Drill, drill);
        QFETCH(QString, title);
        QFETCH(bool, customItems);
        // The mode passed here matters only to the row of type 2, which with mode 1 expects the
        // recitation.
        QCOMPARE(Var_Language::FunDrill(type, 1), drill);
        QCOMPARE(Var_Language::FunHasDrill(type), drill != Var_Language::Drill::None);
        QCOMPARE(Var_Language::FunDrillTitle(type), title);
        QCOMPARE(Var_Language::FunHasCustomItems(type), customItems);
    }

    void itemResult_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("expected");
        // The values at index 1 of each list in the record: id 22, not passed, done 3 times, wrong
        // twice, sys 0.
        const QStringList second{"topicid=22", "selpass=0", "docnt=3", "wrongcnt=2", "sys=0"};
        QTest::newRow("homophones") << 0 << 1 << second;
        QTest::newRow("words") << 7 << 1 << second;
        // The answer is added for types 4 and 5 only, under the name synonym for antonyms too, and
        // its bar goes through unchanged.
        QTest::newRow("antonyms")
            << 4 << 0 << QStringList{"topicid=21", "selpass=1", "docnt=1", "wrongcnt=0", "sys=1", "synonym=大|小"};
        // An empty answer still gets its entry, with nothing after the equals sign.
        QTest::newRow("synonyms, empty answer") << 5 << 1 << (second + QStringList{"synonym="});
    }
    void itemResult()
    {
        QFETCH(int, type);
        QFETCH(int, entry);
        QFETCH(QStringList, expected);
        // The lists of the record run in parallel: one index picks the values of one item from all
        // of them.
        AnswerResultRecord record;
        // The time and the number of items belong to the run as a whole and appear in no expected
        // entry.
        record.usertime = 40;
        record.examnum = 2;
        record.examid = {"21", "22"};
        record.examsys = {"1", "0"};
        record.examdonum = {1, 3};
        record.examwrongnum = {0, 2};
        record.exampass = {1, 0};
        record.examuseranswer = {"大|小", ""};
        QCOMPARE(flatten(record.FunItemResult(entry, type)), expected);
    }
};

QTEST_GUILESS_MAIN(TestLanguageState)
#include "tst_language_state.moc"
