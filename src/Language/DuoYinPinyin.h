#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How the polyphone drill takes readings apart into the pieces on its
// buttons and puts the pupil's choice back together. Readings are in the
// service's letters: an unmarked a is "ɑ", every g is "ɡ", the tone a
// precomposed marked vowel, none for the neutral tone.
//
// A plain reading has no tone mark and writes every ü as ü, also where the
// reading spells it u (after j, q, x and y), so that ju, jue, yu, yue, yuan
// and yun share the finals ü, üe, üɑn and ün with nü and lüe; the written
// final ui (hui, dui, shui) is a final of its own, toned on its i. With these
// every syllable of standard Hanyu Pinyin splits into an initial and a final
// that build it again.
class DuoYinPinyin
{
public:
    DuoYinPinyin() = delete;

    static constexpr int RowSize = 4;
    // The tones a button stands for; NoTone when no tone button is chosen.
    static constexpr int NoTone = 0;

    // A number below the bound, each with equal chance: the source of the
    // random pieces that fill a row.
    using Draw = std::function<int(int bound)>;
    static Draw FunSystemDraw();

    // The initials searched for at the start of a reading and drawn from.
    static const QStringList &FunShengMuTable();
    // The finals searched for, longer ones before those they hold, and drawn from.
    static const QStringList &FunYunMuTable();

    // The reading without its tone mark, ü restored after j, q, x and y.
    static QString FunTurnPinyin(const QString &reading);
    // The initial of a plain reading, or "". A reading without one may still
    // give a piece from its second letter (ɑn gives n, er gives r): one more
    // choice on the row, while the reading is built without an initial.
    static QString FunExtractShengMu(const QString &plain);
    // The final of a plain reading, or "".
    static QString FunExtractYunMu(const QString &plain);
    static bool FunJugeExist(const QString &piece, const QStringList &pieces);

    // The initials and finals of a readings list, each once, in order: the
    // first reading's pieces come first.
    struct Pieces
    {
        QStringList shengMu;
        QStringList yunMu;
    };
    static Pieces FunReadingPieces(const QStringList &readings);

    // A row of four distinct pieces before shuffling: the given ones, the
    // confusable group of the first, then random ones from the table.
    static QStringList FunAssOtherShengMu(QStringList shengMu, const Draw &draw);
    static QStringList FunAssOtherYunMu(QStringList yunMu, const Draw &draw);

    // The reading a choice builds: the initial, then the final, the tone
    // (1 to 4) marked only when there is a final; "" when only a tone, or
    // nothing, is chosen.
    static QString FunBuildPinyin(const QString &shengMu, const QString &yunMu, int tone);
};
