#include "Face_Public.h"

#include "Platform/Stage.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Show/Show_Start.h"
#include "Public/Var/Var_Local.h"
#include "common/Settings.h"

#include <cstdio>

Face_Public::Face_Public(int systemType, NextFaceCallback nextFace, DisplayObject *parent)
    : DisplayObject(parent)
{
    const QSizeF device = FunDeviceSize();
    FunScreenGeometry(device.width(), device.height());

    auto *root = new Face_Parents(this);
    DisplayObject *parents = Face_Parents::sprite_Parents;
    for (const char *name : {"mc_Back", "mc_Mask"}) {
        if (DisplayObject *part = parents->childByName(QLatin1String(name))) {
            part->setWidth(Var_Basic::Screen_Show_Width);
            part->setHeight(Var_Basic::Screen_Show_Height);
        }
    }
    if (DisplayObject *host = Face_Parents::hostLayer())
        host->setMask(parents->childByName(QStringLiteral("mc_Mask")));
    // The canvas has the device's aspect, so one scale fits both sides.
    root->setScaleXY(Var_Basic::Screen_Parents_Width / Var_Basic::Screen_Show_Width);

    Show_Loading::FunInit(Var_Basic::Screen_Show_Height);

    Var_Basic basic(systemType, std::move(nextFace));
    Var_Local local;
    Ass_Android_Back::FunRegister();
    const QDomDocument version = Local_Get_Data::FunGetInstalXML(QStringLiteral("Version.xml"));
    // Empty when unknown: the start then neither shows update notes nor
    // records a version, and the home page offers any newer one.
    Var_Basic::Version_Instal = version.documentElement().firstChildElement(QStringLiteral("version")).text();
    if (Var_Basic::Version_Instal.isEmpty() && !version.isNull())
        std::fprintf(stderr, "quelva: Version.xml holds no version element\n");

    // Owned by the shell, so a restart takes the old controller with it.
    new Show_Start([] {}, this);
}

void Face_Public::FunScreenGeometry(double deviceWidth, double deviceHeight)
{
    Var_Basic::Screen_Parents_Width = deviceWidth;
    Var_Basic::Screen_Parents_Height = deviceHeight;
    Var_Basic::Screen_Show_Width = 640;
    Var_Basic::Screen_Show_Height = deviceHeight * 640 / deviceWidth;
}

QSizeF Face_Public::FunDeviceSize()
{
    if (Stage *stage = Stage::instance())
        return QSizeF(stage->pixelSize());
    return QSizeF(Settings::current().windowSize);
}
