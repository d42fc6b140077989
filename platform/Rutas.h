#pragma once
// Path mapping. The Windows paths of the program (disk + root + folder) map to
// one base folder, the installation root: the setting QBX_ROOT (environment
// or --root), by default ~/.local/share/qbx. Folder and file names below it
// are kept as written, upper case included.

#include <QString>
#include <QStringList>

namespace platform {

// The installation root, without a trailing separator.
QString rootFolder();
// Set from the command line (--root); wins over the environment. An empty
// text drops the override.
void setRootOverride(const QString& root);
// Reads "--root DIR" or "--root=DIR" from the arguments, sets the override and
// returns the arguments without it.
QStringList takeRootArgument(const QStringList& args);

// "C:\QBXIMP\CONFIG\QBXIMP_R.QBX" or "\QBXIMP\CONFIG\" -> <root>/QBXIMP/CONFIG/...
// A path already below the root, or any other absolute POSIX path, is kept.
QString mapWindowsPath(const QString& path);

// Joins folder and name whether or not the folder ends in a separator.
QString joinPath(const QString& folder, const QString& name);

// A name taken from data (a set code, a key value, a title) that is used as a
// file or folder name: not empty, no separator, no "..", no control character.
bool isSafeName(const QString& name);

// The private temporary folder of this user (mode 0700), created on demand.
QString privateTempFolder();

} // namespace platform
