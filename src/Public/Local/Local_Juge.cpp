/*
 * Looks the name up below the storage directory; a folder there gives false.
 */
#include "Public/Local/Local_Juge.h"

#include "Public/Local/Local_Get_Data.h"

#include <QFileInfo>

bool Local_Juge::FunJuge(const QString &fileName)
{
    return QFileInfo(Local_Get_Data::storageDir() + QLatin1Char('/') + fileName).isFile();
}
