#pragma once

#include <QPointF>
#include <QString>

// The flow of the word lists' tiles: rows of four 142-unit slots from x 42,
// rows 67 apart from y 72. A phrase of five characters or more takes a long
// tile over two slots. A long tile that would start in the fourth slot
// starts the next row instead; the slot it left is kept for the next short
// tile, however late that comes, and the flow goes on where it stood.
class WordTileFlow
{
public:
    static constexpr double StartX = 42;
    static constexpr double StartY = 72;
    static constexpr double SlotStep = 142;
    static constexpr double RowStep = 67;
    static constexpr double LastSlotX = 468;
    static constexpr double ShortWidth = 130;
    static constexpr double LongWidth = 272;
    static constexpr int LongFrom = 5;

    static bool isLong(const QString &phrase) { return phrase.size() >= LongFrom; }
    static double widthOf(const QString &phrase) { return isLong(phrase) ? LongWidth : ShortWidth; }

    // The place of the next tile, the flow moved on past it.
    QPointF place(const QString &phrase);
    // The place the flow stands at (never a kept slot): where the add button goes.
    QPointF next() const { return {m_x, m_y}; }

private:
    void advance(double by);

    double m_x = StartX;
    double m_y = StartY;
    bool m_hasFree = false;
    QPointF m_free;
};
