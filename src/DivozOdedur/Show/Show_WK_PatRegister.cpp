/*
 * Asks the picture source for one photograph and passes it to the crop controller. The source
 * answers by signals: the taken signal builds the crop controller early, the delivered one brings
 * the bytes to decode and hand over, and the cancelled one only ends the wait.
 */
#include "DivozOdedur/Show/Show_WK_PatRegister.h"

#include "DivozOdedur/Show/Show_WK_PictureHandle.h"
#include "Platform/PictureSource.h"

#include <QBuffer>
#include <QImageReader>

#include <utility>

namespace {

// The one capture that waits for the source.
QPointer<Show_WK_PatRegister> s_waiting;

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // At the file's own pixel size; turning is the crop screen's.
    reader.setAutoTransform(false);
    return reader.read();
}

} // namespace

Show_WK_PatRegister::Show_WK_PatRegister(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    // A second instance gives way before it connects to the source, so one photograph is not
    // handled twice.
    if (s_waiting) {
        deleteLater();
        return;
    }
    s_waiting = this;
    PictureSource *source = m_source = PictureSource::instance();
    connect(source, &PictureSource::taken, this, &Show_WK_PatRegister::FunTaken);
    connect(source, &PictureSource::delivered, this, &Show_WK_PatRegister::FunDelivered);
    connect(source, &PictureSource::cancelled, this, &Show_WK_PatRegister::FunEnd);
    source->request();
}

std::pair<QImage, QImage> Show_WK_PatRegister::FunDecode(const QByteArray &bytes)
{
    // One after the other: the second decode starts once the first is done.
    QImage first = decode(bytes);
    if (first.isNull())
        return {};
    QImage second = decode(bytes);
    if (second.isNull())
        return {};
    return {std::move(first), std::move(second)};
}

void Show_WK_PatRegister::FunTaken()
{
    // Reached by the taken signal and again from FunDelivered, so the check keeps a living crop
    // controller from being built twice. The exchange empties fun_Remove, so the remove function
    // is passed on once.
    if (!m_crop)
        m_crop = new Show_WK_PictureHandle(std::exchange(fun_Remove, {}), parent());
}

void Show_WK_PatRegister::FunDelivered(const QByteArray &bytes)
{
    FunTaken();
    const auto [first, second] = FunDecode(bytes);
    if (m_crop) {
        if (first.isNull())
            m_crop->FunShowUnreadable();
        else
            m_crop->FunShowPicture(first, second);
    }
    FunEnd();
}

void Show_WK_PatRegister::FunEnd()
{
    // Disconnecting comes first because deleteLater leaves the object alive until the event loop
    // runs, and a late signal would still reach it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    if (s_waiting == this)
        s_waiting = nullptr;
    deleteLater();
}
