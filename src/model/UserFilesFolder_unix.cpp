/*
 * Allows the folder only when Qt reports it as writable.
 */
#include "model/UserFilesFolder.h"

#include <QFileInfo>

bool userFilesMayGoIn(const QString &folder) { return QFileInfo(folder).isWritable(); }
