#include "Public/Ass/Ass_Font.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

bool Ass_Font::s_done = false;
bool Ass_Font::s_ok = false;

QStringList Ass_Font::searchPaths()
{
    const QString file = QStringLiteral("/fonts/wqy-microhei.ttc");
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QCoreApplication::applicationDirPath() + file;
#ifdef QUELVA_BUILD_RUNTIME_DIR
    paths << QStringLiteral(QUELVA_BUILD_RUNTIME_DIR) + file;
#endif
    paths << QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    return paths;
}

bool Ass_Font::FunRegister()
{
    if (s_done || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return s_ok;
    s_done = true;
    for (const QString &path : searchPaths()) {
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            continue;
        // The first family of the collection is the proportional face.
        QFont::insertSubstitution(QString::fromUtf8(FamilyName), families.first());
        s_ok = true;
        return true;
    }
    std::fprintf(stderr, "quelva: font wqy-microhei.ttc not found (looked in %s); using the system font\n",
                 qPrintable(searchPaths().join(QStringLiteral(", "))));
    return false;
}

QFont Ass_Font::font_Phone()
{
    FunRegister();
    QFont f(QString::fromUtf8(FamilyName));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}
