#include "LanguageListen/WordTileFlow.h"

QPointF WordTileFlow::place(const QString &phrase)
{
    if (!isLong(phrase)) {
        if (m_hasFree) {
            m_hasFree = false;
            return m_free;
        }
        const QPointF at(m_x, m_y);
        advance(SlotStep);
        return at;
    }
    if (m_x >= LastSlotX) {
        // Only one slot can be left at a time: long tiles from the start of
        // a row never reach the fourth slot.
        m_hasFree = true;
        m_free = QPointF(m_x, m_y);
        m_x = StartX;
        m_y += RowStep;
    }
    const QPointF at(m_x, m_y);
    advance(2 * SlotStep);
    return at;
}

void WordTileFlow::advance(double by)
{
    m_x += by;
    if (m_x > LastSlotX) {
        m_x = StartX;
        m_y += RowStep;
    }
}
