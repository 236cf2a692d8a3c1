#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The words drill's sentence fitted into three one-line rows, with the word's
// blank turned into pairs of ideographic spaces and a character box centred
// over each pair. Plain measuring code, so a test can check the fitting
// without a screen.
struct CiYuSentence
{
    static constexpr int StartSize = 30;
    static constexpr int SizeStep = 3;
    // Below this the text would no longer be readable; a sentence that still
    // does not fit is drawn at this size with the rest in the last row.
    static constexpr int SmallestSize = 24;
    static constexpr int Rows = 3;
    static constexpr int BoxSlots = 4;
    static constexpr double RowWidth = 610;
    static constexpr double BoxWidth = 108.3;   // at size 40
    static constexpr double BoxHeight = 118.85; // at size 40

    struct Box
    {
        int row = 0;
        double x = 0;  // the centre, in the sentence area
        double y = 0;
        double scale = 1; // of a box drawn at size 40
    };

    int size = StartSize;
    QString text;          // the sentence as fitted, blank included
    QStringList rows;      // Rows entries, "" for an unused row
    QList<double> rowY;    // the top of each used row
    double lineHeight = 0;
    double height = 0;     // the running y after the last used row
    QList<Box> boxes;      // at most BoxSlots, row by row

    // A word item's ciyu as the service keeps it: empty for the word sent
    // alone, else the sentence with the word's first place marked blank.
    static QString FunStoredSentence(const QString &sentence, const QString &word);
    // The sentence with its first blank marker replaced by two ideographic
    // spaces per character of the word.
    static QString FunBlankText(const QString &sentence, int letters);
    // Fits the sentence for a word of `letters` characters; rows start at
    // rowX within the area.
    static CiYuSentence FunFit(const QString &sentence, int letters, double rowX);
};
