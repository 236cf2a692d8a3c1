// The bare counterpart of the client for the launch benchmark: a Graphics
// View window set up like the stage's, holding one rectangle. It prints a
// line once its first frame has been painted, then quits.

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <cstdio>

namespace {

class View : public QGraphicsView
{
public:
    using QGraphicsView::QGraphicsView;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QGraphicsView::paintEvent(event);
        if (m_drawn)
            return;
        m_drawn = true;
        std::fputs("bare_view: first frame\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

private:
    bool m_drawn = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QSize size(360, 480);
    QGraphicsScene scene(0, 0, size.width(), size.height());
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene.setBackgroundBrush(Qt::white);
    scene.addRect(20, 20, 120, 80, Qt::NoPen, QColor(0x34B27D));

    View view(&scene);
    view.setFixedSize(size);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFrameShape(QFrame::NoFrame);
    view.setSceneRect(0, 0, size.width(), size.height());
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                        | QPainter::TextAntialiasing);
    view.show();
    return app.exec();
}
