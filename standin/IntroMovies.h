#pragma once

#include "standin/StandInReply.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The intro animations of the demo's arithmetic drill types, served on the
// content host at "/mc/intro/<firstletterid>.json" as the client loads an
// animation: one clip symbol document (assets/symbols/README.md) in JSON,
// far below the client's caps. Each movie holds two worked examples of its
// drill type ("8+5=13"), the clips "mc_Example0" and "mc_Example1" that
// write the problem one character after another and then its answer, and
// beside each the empty placeholder "mc_BtnPlace0" or "mc_BtnPlace1" where
// the client puts its replay button. Colours and sizes are theme names.
//
// Any other name under that folder answers 404, as a missing movie does.
class IntroMovies
{
public:
    static QString folder();   // "/mc/intro/"
    // The path of one drill type's movie.
    static QString path(int firstletterid);
    // The drill types that have a movie.
    static QList<int> ids();
    // The worked examples of one drill type; empty when it has no movie.
    static QStringList examples(int firstletterid);

    static bool handles(const QString &path);
    // The movie's document, or a 404 for a name without one.
    static StandInReply answer(const QString &path);
    // Empty for a drill type without a movie.
    static QByteArray document(int firstletterid);
};
