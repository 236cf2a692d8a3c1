#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class Face_L_HandWriting;

namespace TestSupport {

// One item of a drill's list as the exercise hands it over.
struct ExamItem
{
    QString word, words, pinyin;
    QStringList options;
    QString sys = QStringLiteral("0");
    QString pass = QStringLiteral("0");
};

// Puts the items into the drill's lists for a drill of `doType`, with ids
// `idPrefix` followed by the index, dropping what an earlier run left.
void fillExam(int doType, const QList<ExamItem> &items, const QString &idPrefix = QStringLiteral("t"));

// One stroke on the pad: pressed at the first point, moved through the
// others, released.
void stroke(Face_L_HandWriting *pad, const QList<QPointF> &points);

} // namespace TestSupport
