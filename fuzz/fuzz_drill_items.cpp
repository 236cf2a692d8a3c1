// The fields of a drill item as the service sends them (word, ciyu, pinyin
// and an option), read by the drills' own readers: the idiom's blanks and
// fillings, the polyphone readings taken apart and built again, the answers
// of a word pair, the words drill's sentence fitted into its rows. The input
// is the fields split at newlines. Every index the readers hand out must
// point into what they read.
#include "FuzzSupport.h"

#include "Language/ChengYuItem.h"
#include "Language/CiYuSentence.h"
#include "Language/DuoYinPinyin.h"
#include "Language/Face/WordPairDrill.h"

#include <QStringList>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

void idiom(const QString &ciyu, const QString &pinyin, const QString &word)
{
    const ChengYuItem item = ChengYuItem::FunRead(ciyu, pinyin, word);
    int last = -1;
    for (int place : item.places) {
        check(place > last && place < item.characters.size(), "blank out of order or past the idiom");
        last = place;
    }
    for (const QStringList &filling : item.fillings)
        check(filling.size() == item.blanks(), "filling of another length than the blanks");
    const QString shown = item.FunDisplayText();
    for (int b = 0; b < item.blanks(); ++b)
        check(item.FunBoxPlace(b) >= 0 && item.FunBoxPlace(b) < shown.size(), "box outside the display text");
    for (int f = -1; f <= int(item.fillings.size()); ++f)
        FuzzSupport::keep(item.FunCompleted(f).size());
    const QList<int> states(item.blanks(), 2);
    const bool open = item.FunFillingOpen(states, false);
    for (int b = 0; b < item.blanks(); ++b) {
        const int followed = item.FunJudge(b, {item.character(0, b), word.left(1)}, open, 0);
        check(followed >= -1 && followed < item.fillings.size(), "followed filling out of range");
    }
}

void readings(const QString &pinyin, const QString &option)
{
    const QStringList all{pinyin, option};
    const DuoYinPinyin::Pieces pieces = DuoYinPinyin::FunReadingPieces(all);
    // A source that keeps answering the same piece must not hang the row.
    const DuoYinPinyin::Draw same = [](int) { return 0; };
    const QStringList initials = DuoYinPinyin::FunAssOtherShengMu(pieces.shengMu, same);
    const QStringList finals = DuoYinPinyin::FunAssOtherYunMu(pieces.yunMu, same);
    check(initials.size() <= DuoYinPinyin::RowSize || initials.size() == pieces.shengMu.size(), "initials row too long");
    check(finals.size() <= DuoYinPinyin::RowSize || finals.size() == pieces.yunMu.size(), "finals row too long");
    for (const QString &initial : initials) {
        for (const QString &final : finals) {
            for (int tone = DuoYinPinyin::NoTone; tone <= 4; ++tone)
                FuzzSupport::keep(DuoYinPinyin::FunBuildPinyin(initial, final, tone).size());
        }
    }
}

void wordPair(const QString &word, const QString &ciyu, const QString &option)
{
    QList<QStringList> boxes;
    for (const QString &character : DrillView::FunCharacters(ciyu))
        boxes.append({character});
    for (const QString &answer : WordPairDrill::FunAnswers(word) + WordPairDrill::FunAnswers(option))
        FuzzSupport::keep(WordPairDrill::FunMatches(answer, boxes));
}

void sentence(const QString &ciyu, const QString &word)
{
    const int letters = int(DrillView::FunCharacters(word).size());
    const CiYuSentence fitted = CiYuSentence::FunFit(ciyu, letters, 15);
    check(fitted.size >= CiYuSentence::SmallestSize && fitted.size <= CiYuSentence::StartSize, "size out of range");
    check(fitted.rows.size() <= CiYuSentence::Rows, "more rows than the area holds");
    check(fitted.boxes.size() <= CiYuSentence::BoxSlots, "more boxes than slots");
    for (const CiYuSentence::Box &box : fitted.boxes)
        check(box.row >= 0 && box.row < CiYuSentence::Rows, "box in no row");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    // A field the length of a long sentence is enough to reach every branch.
    if (size > 4096)
        return 0;
    const QStringList fields = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    const QString word = fields.value(0), ciyu = fields.value(1), pinyin = fields.value(2), option = fields.value(3);
    idiom(ciyu, pinyin, word);
    readings(pinyin, option);
    wordPair(word, ciyu, option);
    sentence(ciyu, word);
    return 0;
}
