#include "Platform/PictureSource.h"

#include "Platform/DevicePlugin.h"
#include "Platform/MultimediaBackend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

namespace {

QPointer<PictureSource> s_source;

MultimediaBackend *backend()
{
    return DevicePlugin::get<MultimediaBackend>(QStringLiteral("quelva_multimedia"));
}

// A photograph of a page is a few megabytes; a larger file is not taken in.
constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;

} // namespace

PictureSource *PictureSource::instance()
{
    if (!s_source)
        s_source = new QtPictureSource(QCoreApplication::instance());
    return s_source;
}

void PictureSource::setInstance(PictureSource *source)
{
    s_source = source;
}

QString QtPictureSource::nameFilter()
{
    return QString::fromLatin1(FilterDescription) + QStringLiteral(" (*.jpg *.jpeg *.png *.gif)");
}

void QtPictureSource::request()
{
    // One at a time: a second press while the camera or picker is open is lost.
    if (m_open)
        return;
    MultimediaBackend *multimedia = backend();
    if (multimedia && multimedia->hasCamera())
        fromCamera();
    else
        fromFile();
}

void QtPictureSource::fromCamera()
{
    auto taken = std::make_shared<bool>(false);
    m_open = backend()->captureStill(
        [this, taken] {
            *taken = true;
            emit this->taken();
        },
        [this, taken](const QByteArray &bytes, const QString &error) {
            if (QObject *still = m_open.data()) {
                m_open = nullptr;
                still->deleteLater();
            }
            // A camera that failed before the still counts as closed unused.
            if (!*taken) {
                if (!error.isEmpty())
                    qWarning().noquote() << QStringLiteral("camera: %1").arg(error);
                emit cancelled();
                return;
            }
            emit delivered(bytes);
        },
        this);
}

QFileDialog *QtPictureSource::createFileDialog(QWidget *parent)
{
    auto *dialog = new QFileDialog(parent, QString(), QString(), nameFilter());
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Shows the description as written, without the patterns again.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    return dialog;
}

void QtPictureSource::fromFile()
{
    // Over the stage's window, modal to it.
    QFileDialog *dialog = createFileDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_open = dialog;
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        emit taken();
        QFile file(path);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly) && file.size() <= MaxFileBytes)
            bytes = file.read(MaxFileBytes);
        emit delivered(bytes);
    });
    connect(dialog, &QFileDialog::rejected, this, &PictureSource::cancelled);
    dialog->open();
}

void TestPictureSource::deliver(const QByteArray &bytes)
{
    emit taken();
    emit delivered(bytes);
}

void TestPictureSource::cancel()
{
    emit cancelled();
}
