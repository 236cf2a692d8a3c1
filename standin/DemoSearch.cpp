/*
 * Answers six kinds of word search from a small built-in word table, a dictionary and a pinyin
 * table. reply() takes the one field the tag needs, shortens it and passes it to the matching
 * method. readings() is the shared test of whether a word is known: it uses the dictionary, or the
 * pinyin table when the dictionary is empty. Unknown words are not refused; they give a success
 * reply that lacks their items or has an empty group.
 */
#include "standin/DemoSearch.h"

#include <QStringList>

namespace {

const QString SynonymTag = QStringLiteral("user.DX_SearchAntonym"); // the synonym editor's, as the service files it
const QString AntonymTag = QStringLiteral("user.DX_SearchSynonym"); // the antonym editor's
const QString HomophoneTag = QStringLiteral("user.CG_SearchTongyin");
const QString IdiomTag = QStringLiteral("user.DX_SearchIdiom");
const QString WordTag = QStringLiteral("user.DX_Search");
const QString PolyphoneTag = QStringLiteral("user.DX_SearchDouyin");

// Counted in UTF-16 units over the whole field, before it is split at commas, so a long list may
// lose the end of its last piece.
constexpr int MaxQueryLength = 200;

// Common words of the first school years: synonyms, antonyms, an example
// sentence holding the word, and three wrong spellings.
struct Word
{
    const char16_t *word;
    // The lists in this struct are separated by ASCII commas without blanks, because listOf()
    // splits there and does not trim. An empty list is allowed, as the antonyms of the last entry
    // show.
    const char16_t *synonyms;
    const char16_t *antonyms;
    const char16_t *sentence;
    const char16_t *wrong;
};

// The order has no meaning for the search, but findWord() takes the first match, so a word entered
// twice would hide its second entry.
constexpr Word Words[] = {
    {u"高兴", u"快乐,愉快,开心", u"难过,伤心", u"今天我很高兴。", u"高心,搞兴,高星"},
    {u"美丽", u"漂亮,好看", u"丑陋", u"公园里的花很美丽。", u"美力,每丽,美历"},
    {u"快乐", u"高兴,愉快", u"痛苦,难过", u"祝你生日快乐！", u"快东,块乐,快了"},
    {u"开心", u"高兴,快乐", u"难过,伤心", u"放假了，同学们都很开心。", u"开新,升心,开芯"},
    {u"伤心", u"难过,悲伤", u"高兴,开心", u"小狗丢了，她很伤心。", u"伤新,尚心,伤芯"},
    {u"勇敢", u"英勇,大胆", u"胆小,懦弱", u"小明是一个勇敢的孩子。", u"勇赶,永敢,涌敢"},
    {u"害怕", u"恐惧,惧怕", u"勇敢", u"弟弟害怕打雷。", u"害拍,割怕,害帕"},
    {u"安静", u"宁静,寂静", u"吵闹,喧闹", u"图书馆里很安静。", u"安净,按静,安竟"},
    {u"寂静", u"安静,宁静", u"喧闹", u"夜晚的村庄一片寂静。", u"寂净,叔静,寂竞"},
    {u"热闹", u"繁华,喧闹", u"冷清", u"过年的街上真热闹。", u"热肉,热闸,惹闹"},
    {u"干净", u"清洁,整洁", u"肮脏", u"教室打扫得很干净。", u"干静,千净,干尽"},
    {u"整齐", u"整洁", u"杂乱", u"同学们的桌椅摆得很整齐。", u"正齐,整其,整济"},
    {u"认真", u"仔细,专心", u"马虎", u"他上课听讲很认真。", u"认直,忍真,认贞"},
    {u"仔细", u"认真,细心", u"粗心,马虎", u"妈妈仔细地检查了我的作业。", u"子细,仔系,仔晰"},
    {u"聪明", u"聪慧,机灵", u"愚蠢,笨拙", u"小猴子很聪明。", u"匆明,聪名,聪鸣"},
    {u"温暖", u"暖和,温和", u"寒冷", u"春天的阳光很温暖。", u"温爱,瘟暖,温缓"},
    {u"寒冷", u"严寒,冰冷", u"温暖,炎热", u"冬天的早晨很寒冷。", u"寒令,含冷,寒泠"},
    {u"明亮", u"光亮,亮堂", u"黑暗,昏暗", u"教室里又宽敞又明亮。", u"名亮,明凉,明谅"},
    {u"黑暗", u"昏暗,漆黑", u"光明,明亮", u"山洞里一片黑暗。", u"黑喑,嘿暗,黑按"},
    {u"喜欢", u"喜爱,爱好", u"讨厌,厌恶", u"我喜欢看书。", u"喜次,嬉欢,喜换"},
    {u"勤劳", u"勤快,勤奋", u"懒惰", u"蜜蜂是勤劳的小动物。", u"勤捞,芹劳,勤牢"},
    {u"诚实", u"老实,忠诚", u"虚伪", u"我们要做诚实的孩子。", u"城实,诚失,成实"},
    {u"容易", u"简单", u"困难", u"这道题很容易。", u"容意,溶易,荣易"},
    {u"简单", u"容易", u"复杂,困难", u"这个游戏很简单。", u"间单,简但,减单"},
    {u"美好", u"美妙", u"丑恶", u"我们的生活很美好。", u"每好,美号,媄好"},
    {u"热情", u"热心,亲切", u"冷淡", u"阿姨热情地招待我们。", u"热清,热请,热晴"},
    {u"清楚", u"明白,清晰", u"模糊", u"黑板上的字写得很清楚。", u"青楚,清础,请楚"},
    {u"快速", u"迅速,飞快", u"缓慢", u"小兔子快速地跑开了。", u"快束,块速,快诉"},
    {u"飞快", u"飞速,迅速", u"缓慢", u"汽车在路上飞快地跑着。", u"飞块,非快,飞筷"},
    {u"进步", u"提高", u"退步,落后", u"这学期我的成绩进步了。", u"近步,进布,井步"},
    {u"古老", u"陈旧", u"年轻", u"这是一座古老的城墙。", u"古考,故老,古佬"},
    {u"危险", u"危急", u"安全", u"在马路上玩耍很危险。", u"危脸,为险,危检"},
    {u"朋友", u"伙伴,好友", u"敌人", u"我和小红是好朋友。", u"朋有,明友,棚友"},
    {u"长大", u"成长", u"", u"小树苗慢慢长大了。", u"长太,张大,涨大"},
};

// Matches the whole word only. The pointer leads into the constant table, so it stays valid and
// must not be freed; null means the word is not there.
const Word *findWord(const QString &word)
{
    for (const Word &entry : Words) {
        if (word == QStringView(entry.word))
            return &entry;
    }
    return nullptr;
}

QStringList listOf(const char16_t *texts)
{
    // Skipping empty parts turns an empty text into an empty list; otherwise it would give one
    // empty candidate.
    return QString::fromUtf16(texts).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString element(const QString &name, const QString &text)
{
    // The text can be a piece of the client's own query, so it is escaped before going back into
    // the XML.
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

// The first field of that name wins. A missing field and an empty one both give "", which the
// searches treat alike.
QString field(const QList<QPair<QString, QString>> &fields, const QString &name)
{
    for (const auto &[key, value] : fields) {
        if (key == name)
            return value.left(MaxQueryLength);
    }
    return {};
}

// The behaviour decides whether positions survive: "a,,b" gives three pieces with empty parts kept
// and two with them skipped. An empty query with parts kept still gives one empty piece. Pieces
// beyond MaxPieces are dropped silently.
QStringList piecesOf(const QString &query, Qt::SplitBehavior behaviour)
{
    return query.split(QLatin1Char(','), behaviour).mid(0, DemoSearch::MaxPieces);
}

// Commas separate characters and bars separate the readings of one character: a first character
// read x or y and a second read z give "x|y,z".
QString joinedReadings(const QList<QStringList> &readings)
{
    QStringList pieces;
    for (const QStringList &character : readings)
        pieces << character.join(QLatin1Char('|'));
    return pieces.join(QLatin1Char(','));
}

} // namespace

bool DemoSearch::handles(const QString &tag)
{
    return tag == SynonymTag || tag == AntonymTag || tag == HomophoneTag || tag == IdiomTag || tag == WordTag
        || tag == PolyphoneTag;
}

StandInReply DemoSearch::reply(const QString &tag, const QList<QPair<QString, QString>> &fields)
{
    // The tag's text and its use are crossed, so the constant decides: "user.DX_SearchAntonym"
    // with 高兴 returns 快乐, 愉快 and 开心.
    if (tag == SynonymTag || tag == AntonymTag)
        return candidates(field(fields, QStringLiteral("ciyu")), tag == SynonymTag);
    if (tag == HomophoneTag)
        return homophones(field(fields, QStringLiteral("ciyu")));
    if (tag == IdiomTag)
        return idioms(field(fields, QStringLiteral("ciyu")));
    if (tag == WordTag)
        return word(field(fields, QStringLiteral("words")));
    // Whatever tag is left is treated as the polyphone search, so callers must check handles()
    // first.
    return polyphones(field(fields, QStringLiteral("zi")));
}

// An empty result means the word is unknown. Otherwise callers use entry i as the readings of
// character i, so the entries must stay in step with the word's code points.
QList<QStringList> DemoSearch::readings(const QString &word)
{
    if (!dictionary().isEmpty())
        return dictionary().wordReadings(word);
    if (!m_pinyinTried) {
        // Set before loading, so a table that fails to load is not tried again on each request.
        m_pinyinTried = true;
        m_pinyin.load(PinyinTable::defaultPath());
    }
    QList<QStringList> readings;
    for (char32_t character : Cedict::codePoints(word)) {
        const QStringList these = m_pinyin.readings(character);
        // One character without a reading makes the whole word unknown; skipping it would shift
        // the later readings to the wrong characters.
        if (these.isEmpty())
            return {};
        readings << these;
    }
    return readings;
}

StandInReply DemoSearch::candidates(const QString &query, bool synonyms)
{
    QString items;
    for (const QString &piece : piecesOf(query, Qt::SkipEmptyParts)) {
        // The built-in table is asked first, so its words get their candidates even when no
        // reading is found for them.
        const Word *known = findWord(piece);
        // A word the dictionary knows comes back without candidates, so the
        // parent can give it some.
        if (!known && readings(piece).isEmpty())
            continue;
        items += QStringLiteral("<item>") + element(QStringLiteral("ciyu"), piece);
        if (known) {
            for (const QString &candidate : listOf(synonyms ? known->synonyms : known->antonyms))
                items += element(QStringLiteral("word"), candidate);
        }
        items += QStringLiteral("</item>");
    }
    return StandInReply::success(items);
}

StandInReply DemoSearch::homophones(const QString &query)
{
    QString items;
    // Collects the readings of all pieces, each once and in the order first met, so characters
    // that share a reading lead to a single group.
    QStringList groupReadings;
    for (const QString &piece : piecesOf(query, Qt::SkipEmptyParts)) {
        const QList<QStringList> found = readings(piece);
        if (found.isEmpty())
            continue;
        items += QStringLiteral("<item>") + element(QStringLiteral("ciyu"), piece)
            + element(QStringLiteral("pinyin"), joinedReadings(found)) + QStringLiteral("</item>");
        for (const QStringList &character : found) {
            for (const QString &reading : character) {
                if (!groupReadings.contains(reading))
                    groupReadings << reading;
            }
        }
    }
    QString groups;
    for (const QString &reading : std::as_const(groupReadings)) {
        // Cut to GroupSize to bound the reply; a reading without characters gets no group at all.
        const QStringList characters = dictionary().characters(reading).mid(0, GroupSize);
        if (characters.isEmpty())
            continue;
        groups += QStringLiteral("<group>") + element(QStringLiteral("pinyin"), reading)
            + element(QStringLiteral("options"), characters.join(QLatin1Char(','))) + QStringLiteral("</group>");
    }
    return StandInReply::success(items + groups);
}

StandInReply DemoSearch::idioms(const QString &idiom)
{
    QString items;
    const QList<char32_t> characters = Cedict::codePoints(idiom);
    // Two blanks in each pattern of a four-character idiom.
    for (int a = 0; characters.size() == 4 && a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            const QList<char32_t> word{characters.at(a), characters.at(b)};
            // The field named pinyin carries the two blank positions, not a reading. For the idiom
            // ABCD with a = 1 and b = 3, the word is "BD" and the field is "13".
            items += QStringLiteral("<item>") + element(QStringLiteral("word"), QString::fromUcs4(word.data(), 2))
                + element(QStringLiteral("pinyin"), QString::number(a) + QString::number(b));
            for (const QString &other : dictionary().idioms()) {
                const QList<char32_t> others = Cedict::codePoints(other);
                // Another idiom fits when it agrees at both positions that are not blank: with 1
                // and 3 blank, it must share characters 0 and 2. The idiom asked about is left
                // out. Reading others.at(k) relies on dictionary idioms having at least four
                // characters.
                bool fits = other != idiom;
                for (int k = 0; fits && k < 4; ++k)
                    fits = k == a || k == b || others.at(k) == characters.at(k);
                if (fits)
                    items += element(QStringLiteral("other"), other);
            }
            items += QStringLiteral("</item>");
        }
    }
    return StandInReply::success(element(QStringLiteral("limitcnt"), QString::number(Limit)) + items);
}

StandInReply DemoSearch::word(const QString &word)
{
    const QList<QStringList> found = readings(word);
    // This test comes before the table lookup, so even a word of the table gets no item when no
    // reading is found.
    if (word.isEmpty() || found.isEmpty())
        return StandInReply::success();
    QString sentence;
    QStringList wrong;
    if (const Word *known = findWord(word)) {
        sentence = QString::fromUtf16(known->sentence);
        wrong = listOf(known->wrong);
    } else {
        sentence = QStringLiteral("我会用“%1”说一句话。").arg(word);
        // Wrong spellings: one character swapped for another of its reading.
        const QList<char32_t> characters = Cedict::codePoints(word);
        // Each position adds at most one spelling, so a two-character word gets two at most.
        // found.at(i) needs an entry of readings for every character, and only the first reading
        // is used.
        for (qsizetype i = 0; i < characters.size() && wrong.size() < 3; ++i) {
            for (const QString &other : dictionary().characters(found.at(i).first())) {
                // The dictionary's characters for a reading can include the original one, which
                // would not be a wrong spelling.
                if (Cedict::codePoints(other).first() == characters.at(i))
                    continue;
                QList<char32_t> swapped = characters;
                swapped[i] = Cedict::codePoints(other).first();
                wrong << QString::fromUcs4(swapped.data(), swapped.size());
                // One replacement per position is enough; the next spelling changes a different
                // character.
                break;
            }
        }
    }
    QString item = element(QStringLiteral("pinyin"), joinedReadings(found)) + element(QStringLiteral("sentence"), sentence);
    for (const QString &option : std::as_const(wrong))
        item += element(QStringLiteral("option"), option);
    return StandInReply::success(QStringLiteral("<item>") + item + QStringLiteral("</item>"));
}

StandInReply DemoSearch::polyphones(const QString &query)
{
    QString groups;
    // Paired by order: an empty piece gets an empty group.
    for (const QString &piece : piecesOf(query, Qt::KeepEmptyParts)) {
        groups += QStringLiteral("<group>");
        const QList<char32_t> characters = Cedict::codePoints(piece);
        // Only the first character of a piece is looked up. Outside the basic plane it takes two
        // UTF-16 units, and cutting after one would split the pair.
        const QList<QStringList> found = characters.isEmpty() ? QList<QStringList>() : readings(piece.left(
                                                                    QChar::requiresSurrogates(characters.first()) ? 2 : 1));
        // value(0) gives an empty list when nothing was found, so the group stays empty and
        // characters.first() is not reached for an empty piece.
        for (const QString &reading : found.value(0)) {
            groups += QStringLiteral("<item>") + element(QStringLiteral("pinyin"), reading)
                + element(QStringLiteral("ciyu"), dictionary().example(characters.first(), reading))
                + QStringLiteral("</item>");
        }
        groups += QStringLiteral("</group>");
    }
    return StandInReply::success(groups);
}
