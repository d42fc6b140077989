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

// Document folders: a folder of its own under a temporary folder for the
// files of one document (a list's PDF made to be shown or mailed), so that
// two documents never share a file. They hold clients' data: each is
// removed when its document is done with, and whatever is left of them is
// swept when the temporary folder is prepared.
// A new one ("listado-<pid>-XXXXXX") under base; empty when it cannot be made.
QString makeDocumentFolder(const QString& base);
// Removes the document folder that holds the file (nothing when the file is
// not in one).
void removeDocumentFolderOf(const QString& file);
// Removes every document folder (and program folder) under base left by a
// program that is no longer running (a running one's folders may be in use).
void removeDocumentFolders(const QString& base);
// Program folders: each running program keeps its temporary documents
// (drafts, lists, exports) in a folder of its own ("programa-<pid>-XXXXXX"
// under base), so that two programs of the same user never write or show
// each other's files. Empty when it cannot be made.
QString makeProgramFolder(const QString& base);
// Removes a folder made by makeProgramFolder (nothing for any other path).
void removeProgramFolder(const QString& folder);

// Makes the folder when missing (its parent must be there) and checks that
// only this user can reach it: a real directory (not a link), owned by this
// user, mode 0700 (set when it was not). False when any of that fails.
bool makePrivateFolder(const QString& path);

// The names in a folder (without "." and ".."), read straight from the
// system: no entry is looked up on its own unless the system does not say
// what it is. Links count as neither files nor folders.
struct FolderEntry {
    QString name;
    bool isDir = false;
    bool isFile = false;
};
QList<FolderEntry> folderEntries(const QString& path);

// Reads a whole small file straight from the system (no file engine on top):
// Missing when there is no such file, Failed (with the system's text in
// *error) when it is there but cannot be read, a folder included.
enum class ReadResult { Ok, Missing, Failed };
ReadResult readWholeFile(const QString& path, QByteArray* bytes, QString* error = nullptr);
// Whether the file could be read (opened for reading, not a folder), without
// reading it.
ReadResult fileReadable(const QString& path);

} // namespace platform
