/*
 * Makes the faces available and ties them to one family name. FunRegister runs loadFaces once,
 * which takes each face from the system or from the first fitting file on the search paths, and
 * then enters the families found as substitutes for FamilyName. font_Phone registers first, so its
 * callers need no other set-up than an existing QGuiApplication.
 */
#include "Public/Ass/Ass_Font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

bool Ass_Font::s_done = false;
bool Ass_Font::s_ok = false;

QList<Ass_Font::Face> Ass_Font::faces()
{
    return {
        {QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("wqy-microhei.ttc"), QStringLiteral("WenQuanYi Micro Hei")},
    };
}

QStringList Ass_Font::searchPaths(const QString &file)
{
    QStringList dirs;
    // applicationDirPath() needs an application object; without one only the build directory,
    // where defined, is searched.
    if (QCoreApplication::instance())
        dirs << QCoreApplication::applicationDirPath();
#ifdef QUELVA_BUILD_RUNTIME_DIR
    dirs << QStringLiteral(QUELVA_BUILD_RUNTIME_DIR);
#endif
    QStringList paths;
    for (const QString &dir : std::as_const(dirs))
        paths << QDir(dir + QLatin1String("/fonts")).filePath(file); // an absolute file stays as it is
    // An absolute file gives the same path for every directory and is then tried once.
    paths.removeDuplicates();
    return paths;
}

QStringList Ass_Font::loadFaces(const QList<Face> &faces, QStringList *problems)
{
    QStringList families;
    const QStringList system = QFontDatabase::families();
    for (const Face &face : faces) {
        // Registering a copy of a face the system has makes fontconfig scan
        // the whole file (for a collection, every face in it) at each launch,
        // only to hold the same family twice.
        if (system.contains(face.family)) {
            families << face.family;
            continue;
        }
        const QStringList paths = searchPaths(face.file);
        // Starts as the not-found text; a failing file overwrites it and a fitting one clears it,
        // so a face reports at most one line, its last failure.
        QString problem = QStringLiteral("font %1 not found (looked in %2)").arg(face.file, paths.join(QStringLiteral(", ")));
        for (const QString &path : paths) {
            if (!QFile::exists(path))
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0) {
                problem = QStringLiteral("font %1 is not a font file Qt can read").arg(path);
                continue;
            }
            if (QFontDatabase::applicationFontFamilies(id).contains(face.family)) {
                families << face.family;
                problem.clear();
                break;
            }
            // The file loaded but holds another family; unregistering it keeps that family from
            // staying available to the program.
            QFontDatabase::removeApplicationFont(id);
            problem = QStringLiteral("font %1 does not hold %2").arg(path, face.family);
        }
        if (!problem.isEmpty() && problems)
            *problems << problem;
    }
    return families;
}

bool Ass_Font::FunRegister()
{
    // Without a QGuiApplication this returns before s_done is set, so a call made too early does
    // not use up the single attempt.
    if (s_done || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return s_ok;
    s_done = true;
    QStringList problems;
    const QStringList families = loadFaces(faces(), &problems);
    for (const QString &problem : std::as_const(problems))
        std::fprintf(stderr, "quelva: %s; its characters fall back to other fonts\n", qPrintable(problem));
    // One face is enough for success; the substitutes keep the order of faces().
    s_ok = !families.isEmpty();
    if (s_ok)
        QFont::insertSubstitutions(QString::fromUtf8(FamilyName), families);
    return s_ok;
}

QFont Ass_Font::font_Phone()
{
    FunRegister();
    QFont f(QString::fromUtf8(FamilyName));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}
