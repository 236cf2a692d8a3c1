// The polyphone drill's readings: their plain form, their initial and final,
// the rows of pieces with their confusable groups and random fill, and the
// reading a choice of pieces builds, over real readings and over every
// syllable of standard Hanyu Pinyin in every tone.
#include "Language/DuoYinPinyin.h"

#include <QtTest>

namespace {

// The service's letters: unmarked a as alpha, g as script g.
QString service(QString text)
{
    // Only the bare letter changes: ā, á, ǎ and à are separate characters and pass through
    // untouched, so "guāng" gets two script g's but keeps its ā, while "guang" gets the alpha as
    // well. Running a text through twice changes nothing more.
    text.replace(QChar(u'a'), QChar(0x0251));
    text.replace(QChar(u'g'), QChar(0x0261));
    // v stands for ü so that expected values can be typed in plain letters; "ve" comes out as
    // "üe".
    text.replace(QChar(u'v'), QChar(0x00FC));
    return text;
}

// Converts entry by entry through the overload above and keeps the order, which the row
// comparisons below depend on.
QStringList service(const QStringList &texts)
{
    QStringList out;
    for (const QString &text : texts)
        out.append(service(text));
    return out;
}

// A syllable written in plain letters (v for ü, ü after j, q, x and y spelled
// u) with its tone put on as schoolbooks teach it: on a or e when there is
// one, on the o of ou, else on the last vowel; tone 0 is neutral.
QString toned(const QString &syllable, int tone)
{
    QString text = syllable;
    // This has to come before the vowel search, because the vowel list below knows ü but not v;
    // "lv" would otherwise have no place for its mark.
    text.replace(QChar(u'v'), QChar(0x00FC));
    if (tone > 0) {
        // A vowel's position here picks its row in marks, so both must keep the same order: e is
        // at 2, and marks[2] holds its four forms.
        const QString vowels = QStringLiteral("aoeiuü");
        // The search order carries the rule. "guang" stops at a, "jue" at e, "gou" at the o of ou;
        // "duo", "xiong", "gui" and "liu" match none of the three and fall to the loop.
        qsizetype at = text.indexOf(QChar(u'a'));
        if (at < 0)
            at = text.indexOf(QChar(u'e'));
        if (at < 0)
            at = text.indexOf(QStringLiteral("ou"));
        // Runs from the end and stops at the first vowel met; the at < 0 test also skips the loop
        // when a rule above has already decided. "gui" marks its i, "liu" its u, and "xiong"
        // passes g and n before reaching o.
        for (qsizetype i = text.size() - 1; at < 0 && i >= 0; --i) {
            if (vowels.contains(text.at(i)))
                at = i;
        }
        const QString marks[] = {QStringLiteral("āáǎà"), QStringLiteral("ōóǒò"), QStringLiteral("ēéěè"),
                                 QStringLiteral("īíǐì"), QStringLiteral("ūúǔù"), QStringLiteral("ǖǘǚǜ")};
        // Tones 1 to 4 map to marks 0 to 3, so the tone must not exceed 4. The syllable must also
        // hold a vowel, or at would still be -1 here; each entry of syllables() has one.
        text[at] = marks[vowels.indexOf(text.at(at))].at(tone - 1);
    }
    // The letters are converted last, since both the search for a and the vowel list work on the
    // plain a. In a neutral syllable the a is still bare and becomes alpha here; a marked one
    // stays as it is.
    return service(text);
}

// Every syllable of standard Hanyu Pinyin (interjections such as hm and ng
// aside).
const QStringList &syllables()
{
    // Split once, on the first call, and then shared by reference. The pieces are joined by the
    // compiler into one string, so each line but the last needs its closing space: without it "er"
    // and "yi" would merge into "eryi". A space after the last word would add an empty syllable.
    static const QStringList all = QStringLiteral(
        "a o e ai ei ao ou an en ang eng er "
        "yi ya ye yao you yan yin yang ying yong yu yue yuan yun yo "
        "wu wa wo wai wei wan wen wang weng "
        "ba bo bai bei bao ban ben bang beng bi bie biao bian bin bing bu "
        "pa po pai pei pao pou pan pen pang peng pi pie piao pian pin ping pu "
        "ma mo me mai mei mao mou man men mang meng mi mie miao miu mian min ming mu "
        "fa fo fei fou fan fen fang feng fu "
        "da de dai dei dao dou dan den dang deng dong di dia die diao diu dian ding du duo dui duan dun "
        "ta te tai tao tou tan tang teng tong ti tie tiao tian ting tu tuo tui tuan tun "
        "na ne nai nei nao nou nan nen nang neng nong ni nie niao niu nian nin niang ning nu nuo nuan nv nve "
        "la le lai lei lao lou lan lang leng long li lia lie liao liu lian lin liang ling lu luo luan lun lv lve "
        "ga ge gai gei gao gou gan gen gang geng gong gu gua guo guai gui guan gun guang "
        "ka ke kai kei kao kou kan ken kang keng kong ku kua kuo kuai kui kuan kun kuang "
        "ha he hai hei hao hou han hen hang heng hong hu hua huo huai hui huan hun huang "
        "ji jia jie jiao jiu jian jin jiang jing jiong ju jue juan jun "
        "qi qia qie qiao qiu qian qin qiang qing qiong qu que quan qun "
        "xi xia xie xiao xiu xian xin xiang xing xiong xu xue xuan xun "
        "zha zhe zhi zhai zhei zhao zhou zhan zhen zhang zheng zhong zhu zhua zhuo zhuai zhui zhuan zhun zhuang "
        "cha che chi chai chao chou chan chen chang cheng chong chu chua chuo chuai chui chuan chun chuang "
        "sha she shi shai shei shao shou shan shen shang sheng shu shua shuo shuai shui shuan shun shuang "
        "re ri rao rou ran ren rang reng rong ru rua ruo rui ruan run "
        "za ze zi zai zei zao zou zan zen zang zeng zong zu zuo zui zuan zun "
        "ca ce ci cai cao cou can cen cang ceng cong cu cuo cui cuan cun "
        "sa se si sai sao sou san sen sang seng song su suo sui suan sun")
                                      .split(QLatin1Char(' '));
    return all;
}

// Draws that come from a list, over and over.
DuoYinPinyin::Draw drawsFrom(QList<int> draws)
{
    // The position is held through a shared pointer because a lambda's captures are read-only in
    // its call, and so that copies of the draw go on through the same list instead of each
    // starting over.
    auto next = std::make_shared<int>(0);
    return [draws, next](int bound) {
        // Wraps round at the end of the list, so {14, 16, 8} gives 14 again on the fourth call.
        // The list must not be empty, as its size is the divisor.
        const int value = draws.value((*next)++ % draws.size());
        // Brings a value into the range 0 to bound - 1, so the caller can use it as an index; a
        // listed value below bound comes through unchanged.
        return bound > 0 ? value % bound : 0;
    };
}

// Takes the final in plain letters and looks it up in the service's. One that is not in the table
// gives -1, which is no usable draw.
int yunMuIndex(const char16_t *final)
{
    return int(DuoYinPinyin::FunYunMuTable().indexOf(service(QString::fromUtf16(final))));
}

// Whether some choice among the rows builds the reading; a row's initial
// may also be left unchosen, and so may the tone.
bool buildable(const QString &reading, const QStringList &initials, const QStringList &finals)
{
    // The added empty initial matters for readings such as "àn": the row offers an n, but n with
    // that final builds "nàn", so only the unchosen initial gives the reading. A final has no such
    // way out and must come from its row.
    for (const QString &initial : initials + QStringList{QString()}) {
        for (const QString &final : finals) {
            // Tone 0 is the unchosen tone and the only way to a neutral reading. With four
            // initials and four finals this tries at most 5 × 4 × 5 = 100 combinations.
            for (int tone = 0; tone <= 4; ++tone) {
                if (DuoYinPinyin::FunBuildPinyin(initial, final, tone) == reading)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for each
// row added there, so the two must be renamed together. The columns are fetched by name and type,
// and a QFETCH has to match its addColumn in both.
class TestDuoYinPinyin : public QObject
{
    Q_OBJECT

private slots:
    void plainForm_data();
    void plainForm();
    void piecesOfRealReadings_data();
    void piecesOfRealReadings();
    void builtReading_data();
    void builtReading();
    void everySyllableInEveryToneBuildsFromItsRows_data();
    void everySyllableInEveryToneBuildsFromItsRows();
    void confusableGroupFill_data();
    void confusableGroupFill();
    // Has no data slot: its draw lists are written out in the test itself and it runs once.
    void randomFillDrawsAgainUntilFourDistinct();
    void rowsOfARealItemAlwaysHoldItsPieces_data();
    void rowsOfARealItemAlwaysHoldItsPieces();
};

void TestDuoYinPinyin::plainForm_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("plain");
    // After j, q, x and y a written u sounds as ü, and the plain form spells it that way as well
    // as dropping the tone.
    QTest::newRow("jué") << "jué" << "jüe";
    QTest::newRow("qù") << "qù" << "qü";
    // The input needs no conversion because its only a carries a mark. With the mark gone the a is
    // bare, so the expected form must have the service's alpha.
    QTest::newRow("xuǎn") << "xuǎn" << service("xüan");
    QTest::newRow("lǜ") << "lǜ" << "lü";
    QTest::newRow("nüè") << "nüè" << "nüe";
    QTest::newRow("yuán") << "yuán" << service("yüan");
    QTest::newRow("yuè") << "yuè" << "yüe";
    QTest::newRow("yǔ") << "yǔ" << "yü";
    // The u turns into ü only when it directly follows the y; here an o stands between them.
    QTest::newRow("yōu keeps its u") << "yōu" << "you";
    QTest::newRow("ɡuǎnɡ") << service("guǎng") << service("guang");
    QTest::newRow("huì") << "huì" << "hui";
    QTest::newRow("liù") << "liù" << "liu";
    QTest::newRow("neutral de") << "de" << "de";
}

void TestDuoYinPinyin::plainForm()
{
    QFETCH(QString, reading);
    QFETCH(QString, plain);
    QCOMPARE(DuoYinPinyin::FunTurnPinyin(reading), plain);
}

void TestDuoYinPinyin::piecesOfRealReadings_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");
    // A two-letter initial has to be taken whole, not as z with an h left over.
    QTest::newRow("zhǎnɡ") << service("zhǎng") << "zh" << service("ang");
    QTest::newRow("huì") << "huì" << "h" << "ui";
    QTest::newRow("duì") << "duì" << "d" << "ui";
    QTest::newRow("shuǐ") << "shuǐ" << "sh" << "ui";
    QTest::newRow("ɡuì") << service("guì") << service("g") << "ui";
    // y and w count as initials here, so "yuè" splits into y and üe, and "wài" further down into w
    // and ai.
    QTest::newRow("yuè") << "yuè" << "y" << "üe";
    QTest::newRow("yuán") << "yuán" << "y" << service("üan");
    QTest::newRow("yún") << "yún" << "y" << "ün";
    QTest::newRow("jué") << "jué" << "j" << "üe";
    QTest::newRow("lǜ") << "lǜ" << "l" << "ü";
    QTest::newRow("nǚ") << "nǚ" << "n" << "ü";
    QTest::newRow("nüè") << "nüè" << "n" << "üe";
    QTest::newRow("lüè") << "lüè" << "l" << "üe";
    QTest::newRow("liù") << "liù" << "l" << "iu";
    QTest::newRow("xiónɡ") << service("xióng") << "x" << service("iong");
    QTest::newRow("wài") << "wài" << "w" << service("ai");
    QTest::newRow("yě") << "yě" << "y" << "e";
    // After h the u stays a plain u, unlike "yún" above, whose final is ün.
    QTest::newRow("hùn") << "hùn" << "h" << "un";
    // No initial: the second letter still offers one.
    QTest::newRow("àn") << "àn" << "n" << service("an");
    // The offered r is not cut from the final, which stays "er".
    QTest::newRow("ér") << "ér" << "r" << "er";
    // The second letter, u, is no initial, so nothing is offered and the piece stays empty.
    QTest::newRow("ōu") << "ōu" << "" << "ou";
}

void TestDuoYinPinyin::piecesOfRealReadings()
{
    QFETCH(QString, reading);
    QFETCH(QString, initial);
    QFETCH(QString, final);
    // Both extractors take the plain form, not the marked reading, so the tone has to be stripped
    // first.
    const QString plain = DuoYinPinyin::FunTurnPinyin(reading);
    QCOMPARE(DuoYinPinyin::FunExtractShengMu(plain), initial);
    QCOMPARE(DuoYinPinyin::FunExtractYunMu(plain), final);
}

void TestDuoYinPinyin::builtReading_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("built");
    QTest::newRow("huì") << "h" << "ui" << 4 << "huì";
    QTest::newRow("duì") << "d" << "ui" << 4 << "duì";
    QTest::newRow("shuǐ") << "sh" << "ui" << 3 << "shuǐ";
    // Without a tone the built text carries no mark at all.
    QTest::newRow("shui neutral") << "sh" << "ui" << 0 << "shui";
    QTest::newRow("liù") << "l" << "iu" << 4 << "liù";
    // The way back from the plain form: the dots of ü are dropped again after y, j, q and x, but
    // kept after l and n, where "lü" and "lu" are different syllables.
    QTest::newRow("yuè") << "y" << "üe" << 4 << "yuè";
    QTest::newRow("yuán") << "y" << service("üan") << 2 << "yuán";
    QTest::newRow("yǔ") << "y" << "ü" << 3 << "yǔ";
    QTest::newRow("jué") << "j" << "üe" << 2 << "jué";
    // Untoned, so the a stays bare and is expected as alpha; "yuán" above needs no conversion
    // because its a is marked.
    QTest::newRow("xuɑn") << "x" << service("üan") << 0 << service("xuan");
    QTest::newRow("qù") << "q" << "ü" << 4 << "qù";
    QTest::newRow("lǜ") << "l" << "ü" << 4 << "lǜ";
    QTest::newRow("nǚ") << "n" << "ü" << 3 << "nǚ";
    QTest::newRow("nüè") << "n" << "üe" << 4 << "nüè";
    QTest::newRow("hǎo") << "h" << service("ao") << 3 << "hǎo";
    QTest::newRow("ɡuānɡ") << service("g") << service("uang") << 1 << service("guāng");
    QTest::newRow("àn without initial") << "" << service("an") << 4 << "àn";
    // Counterpart of the row before: choosing the n that "àn" offers gives another reading, so the
    // initial must be left out to answer it.
    QTest::newRow("nàn with the offered n") << "n" << service("an") << 4 << "nàn";
    QTest::newRow("initial alone") << "h" << "" << 0 << "h";
    // A tone has no vowel to sit on yet, so a half-made choice shows just its initial.
    QTest::newRow("initial and tone") << "h" << "" << 3 << "h";
    QTest::newRow("tone alone") << "" << "" << 2 << "";
    QTest::newRow("nothing") << "" << "" << 0 << "";
}

void TestDuoYinPinyin::builtReading()
{
    QFETCH(QString, initial);
    QFETCH(QString, final);
    QFETCH(int, tone);
    QFETCH(QString, built);
    QCOMPARE(DuoYinPinyin::FunBuildPinyin(initial, final, tone), built);
}

void TestDuoYinPinyin::everySyllableInEveryToneBuildsFromItsRows_data()
{
    QTest::addColumn<QString>("syllable");
    for (const QString &syllable : syllables())
        QTest::newRow(qPrintable(syllable)) << syllable;
}

void TestDuoYinPinyin::everySyllableInEveryToneBuildsFromItsRows()
{
    QFETCH(QString, syllable);
    // A failed check leaves the function, so the first bad tone ends this syllable; the other
    // syllables still run as rows of their own.
    for (int tone = 0; tone <= 4; ++tone) {
        const QString reading = toned(syllable, tone);
        const DuoYinPinyin::Pieces pieces = DuoYinPinyin::FunReadingPieces({reading});
        const QStringList initials = DuoYinPinyin::FunAssOtherShengMu(pieces.shengMu, DuoYinPinyin::FunSystemDraw());
        const QStringList finals = DuoYinPinyin::FunAssOtherYunMu(pieces.yunMu, DuoYinPinyin::FunSystemDraw());
        // The fill is random and a failure may not come back on the next run, so the message
        // carries the reading and both rows.
        QVERIFY2(buildable(reading, initials, finals),
                 qPrintable(QStringLiteral("%1 from %2 | %3").arg(reading, initials.join(u' '), finals.join(u' '))));
    }
}

void TestDuoYinPinyin::confusableGroupFill_data()
{
    QTest::addColumn<bool>("initials");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("row");
    // Converts both lists, so the rows below can be typed in plain letters with v for ü. The flag
    // says whether the row belongs to the initials or the finals.
    const auto add = [](const char *name, bool initials, const QStringList &given, const QStringList &row) {
        QTest::newRow(name) << initials << service(given) << service(row);
    };
    add("b group", true, {"m"}, {"m", "b", "p", "f"});
    // The places left over are filled from the group of t, the first piece given, not from that of
    // zh.
    add("d group after two initials", true, {"t", "zh"}, {"t", "zh", "d", "n"});
    add("z takes its curled twin first", true, {"z"}, {"z", "zh", "c", "s"});
    add("sh takes its flat twin first", true, {"sh"}, {"sh", "s", "zh", "ch"});
    // The group has only three members, so the fourth place goes to the fill, and the constant
    // draw of 0 gives zh.
    add("r y w", true, {"y"}, {"y", "r", "w", "zh"});
    // A row holds four pieces: the fifth one given, k, is dropped and nothing is drawn.
    add("four given keep their order", true, {"ch", "d", "x", "l", "k"}, {"ch", "d", "x", "l"});
    add("iang takes ian first", false, {"iang"}, {"iang", "ian", "uang", "ueng"});
    add("iong offers ion", false, {"iong"}, {"iong", "ion", "uang", "ueng"});
    add("uan takes uang first", false, {"uan"}, {"uan", "uang", "uai", "uei"});
    add("uai group", false, {"uei"}, {"uei", "uai", "uen", "uan"});
    add("iu group", false, {"iu"}, {"iu", "iao", "er", "iou"});
    add("written ui", false, {"ui"}, {"ui", "iu", "ei", "uai"});
    add("ong offers on", false, {"ong"}, {"ong", "on", "ang", "eng"});
    add("ao group", false, {"uo", "e"}, {"uo", "e", "ao", "ou"});
    add("ie group", false, {"ie"}, {"ie", "ai", "ei", "ia"});
    add("ü group", false, {"ve", "e"}, {"ve", "e", "van", "vn"});
    add("an takes ang first", false, {"in"}, {"in", "ing", "an", "en"});
    add("single vowels", false, {"v"}, {"v", "a", "o", "e"});
}

// With a draw that always gives the table's first entry, a short row shows
// where its confusable group ends and the fill begins.
void TestDuoYinPinyin::confusableGroupFill()
{
    QFETCH(bool, initials);
    QFETCH(QStringList, given);
    QFETCH(QStringList, row);
    const DuoYinPinyin::Draw first = drawsFrom({0});
    QCOMPARE(initials ? DuoYinPinyin::FunAssOtherShengMu(given, first) : DuoYinPinyin::FunAssOtherYunMu(given, first),
             row);
}

void TestDuoYinPinyin::randomFillDrawsAgainUntilFourDistinct()
{
    // j, q, x: one more, drawn from the 23 initials; j and x again are
    // drawn anew (14 is j, 16 x in the draw list), then 8 gives t.
    QCOMPARE(DuoYinPinyin::FunAssOtherShengMu({QStringLiteral("j")}, drawsFrom({14, 16, 8})),
             (QStringList{"j", "q", "x", "t"}));
    // No final at all: four distinct draws from the table of finals.
    const QStringList table = DuoYinPinyin::FunYunMuTable();
    // 3 and 0 are taken, the repeated 3, 3 and 0 in between are passed over, and 38 and 7 complete
    // the row. The table must have at least 39 entries, or 38 would wrap round and table[38] would
    // not exist.
    QCOMPARE(DuoYinPinyin::FunAssOtherYunMu({}, drawsFrom({3, 3, 0, 3, 0, 38, 7})),
             (QStringList{table[3], table[0], table[38], table[7]}));
    // A source stuck on one value still ends with four distinct pieces.
    const QStringList stuck = DuoYinPinyin::FunAssOtherYunMu({}, drawsFrom({yunMuIndex(u"ui")}));
    QCOMPARE(stuck.size(), 4);
    // The size alone would accept the same piece four times; the set shrinks when there is a
    // repeat.
    QCOMPARE(QSet<QString>(stuck.cbegin(), stuck.cend()).size(), 4);
}

void TestDuoYinPinyin::rowsOfARealItemAlwaysHoldItsPieces_data()
{
    QTest::addColumn<QStringList>("readings");
    // The first reading in each list is the right one for the item; the test builds that one, and
    // the others only add their pieces to the rows.
    QTest::newRow("得 dé de děi") << QStringList{"dé", "de", "děi"};
    QTest::newRow("乐 yuè lè") << QStringList{"yuè", "lè"};
    QTest::newRow("会 huì kuài") << QStringList{"huì", "kuài"};
    QTest::newRow("长 zhǎnɡ chánɡ") << service(QStringList{"zhǎng", "cháng"});
    QTest::newRow("觉 jué jiào") << QStringList{"jué", "jiào"};
    QTest::newRow("率 lǜ shuài") << QStringList{"lǜ", "shuài"};
    QTest::newRow("阿 ā ē") << QStringList{"ā", "ē"};
}

// Random fills over and over: four distinct pieces per row, the right
// reading's initial and final always on it, and the right reading built.
void TestDuoYinPinyin::rowsOfARealItemAlwaysHoldItsPieces()
{
    QFETCH(QStringList, readings);
    const QString right = readings.first();
    const QString plain = DuoYinPinyin::FunTurnPinyin(right);
    const QString initial = DuoYinPinyin::FunExtractShengMu(plain);
    const QString final = DuoYinPinyin::FunExtractYunMu(plain);
    // The system draw differs from call to call, so one pass proves little; the rounds give a fill
    // that repeats or pushes out a needed piece many chances to show.
    for (int round = 0; round < 200; ++round) {
        const DuoYinPinyin::Pieces pieces = DuoYinPinyin::FunReadingPieces(readings);
        const QStringList initials = DuoYinPinyin::FunAssOtherShengMu(pieces.shengMu, DuoYinPinyin::FunSystemDraw());
        const QStringList finals = DuoYinPinyin::FunAssOtherYunMu(pieces.yunMu, DuoYinPinyin::FunSystemDraw());
        for (const QStringList &row : {initials, finals}) {
            QCOMPARE(row.size(), 4);
            QCOMPARE(QSet<QString>(row.cbegin(), row.cend()).size(), 4);
        }
        // A reading may have no initial at all, and then there is nothing the row has to hold; a
        // final is required in every case.
        if (!initial.isEmpty())
            QVERIFY(initials.contains(initial));
        QVERIFY(finals.contains(final));
        // Checked apart from the two lookups above, since having both pieces on the rows does not
        // yet show that they join into the right reading.
        QVERIFY(buildable(right, initials, finals));
    }
}

// Creates no application object, which is enough for tests that only call string functions; one
// that needs an event loop would need another main macro. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestDuoYinPinyin)
#include "tst_duoyin_pinyin.moc"
