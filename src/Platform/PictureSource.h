#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QFileDialog;
class QWidget;

// Where a photograph of homework comes from: the camera for one still when
// the system lists one, else a file picker for pictures, never both. Each
// request ends in exactly one of two ways, from the event loop: taken() and
// then delivered() with the picture's file bytes (empty when they could not
// be read), or cancelled().
class PictureSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static PictureSource *instance();
    // Installs a replacement (tests); the previous one is not deleted.
    static void setInstance(PictureSource *source);

    // The picker's one filter: its description, and the patterns it matches.
    static constexpr const char *FilterDescription = "Images(*.jpg;*.jpeg;*.png;*.gif)";

    virtual void request() = 0;

signals:
    // A photograph was taken or a file chosen; its bytes follow.
    void taken();
    void delivered(const QByteArray &bytes);
    void cancelled();
};

// The camera through the multimedia plugin, else Qt's file dialog.
class QtPictureSource : public PictureSource
{
    Q_OBJECT
public:
    using PictureSource::PictureSource;
    void request() override;
    // The dialog's name filter: shown as the description, matching the
    // four patterns (Qt reads the patterns of a filter space-separated).
    static QString nameFilter();
    // The picker as request() opens it, for one existing picture file.
    static QFileDialog *createFileDialog(QWidget *parent);

private:
    void fromCamera();
    void fromFile();

    QPointer<QObject> m_open; // the camera's still or the dialog, while one is open
};

// Test double: remembers the requests; the test delivers bytes or cancels.
class TestPictureSource : public PictureSource
{
    Q_OBJECT
public:
    using PictureSource::PictureSource;
    void request() override { ++m_requests; }
    int requests() const { return m_requests; }
    // taken() and delivered(bytes), as a platform reports them.
    void deliver(const QByteArray &bytes);
    void cancel();

private:
    int m_requests = 0;
};
