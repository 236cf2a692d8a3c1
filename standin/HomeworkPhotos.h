#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Photographs of homework for the capture's file picker in the demo: an
// exercise-book page a little turned and unevenly lit, with a few printed
// arithmetic or Chinese questions and the pupil's written answers, some of
// them wrong. Drawn the same way every time.
class HomeworkPhotos
{
public:
    static QString defaultDir(); // QUELVA_DEMO_PHOTOS_DIR
    // The file names written, in order.
    static QStringList names();
    // The photograph of that name as JPEG; empty for another name, or when
    // nothing can be drawn here (drawing text needs a QGuiApplication).
    static QByteArray jpeg(const QString &name);
    // Writes every photograph missing from dir; false, with a warning, when
    // one cannot be written.
    static bool write(const QString &dir);
};
