#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

// The picture of one photographed question of the demo's wrong-question
// book, as a pupil's camera would have taken it: the printed question (with
// its options for a choice question), and below it, in the answer box, the
// pupil's own answer in a handwritten-looking hand with the teacher's cross.
// The white-out strokes that the pupil painted over that answer are made to
// cover the answer box, so they never depend on how the text happened to lay
// out.
class BookPicture
{
public:
    struct Question
    {
        int topicId = 0;
        int course = 0; // WK_Subject, 1 to 4
        int type = 0;   // 0 choice, 1 true or false, other free answers
        QString text;
        QStringList options; // choice questions only
        QString written;     // what the pupil wrote
    };

    static constexpr int Width = 600;
    static constexpr int Height = 420;
    static constexpr int PenSize = 34;

    // Where the handwritten answer stands, in picture pixels.
    static QRect answerBox();
    // "penSize*shownWidth*x1,y1,x2,y2..." per stroke, joined by "|": two
    // back-and-forth strokes that together paint the answer box out.
    static QString gestures();
    // The picture as JPEG; empty when no picture can be drawn here (drawing
    // text needs the process's QGuiApplication).
    static QByteArray jpeg(const Question &question);
};
