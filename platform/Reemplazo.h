#pragma once
// Replacing a group of files of one folder by another group as one step:
// whoever looks at the folder afterwards, even after the process was killed
// at any moment, finds the old group or the new one, never a mix.
//
// The new files are first written whole into a staging folder beside them
// (same file system). A journal in the staging folder names both groups and
// the folder that keeps the old files; the old files are moved there, the new
// ones moved in, and the journal's removal is the moment the new group takes
// over. A staging folder found later with its journal is rolled back by
// recoverReplacement (the old files copied back from their folder, which
// stays as it is); one without a journal was never started and is removed.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

struct FileReplacement {
    QString folder;        // the folder whose files are replaced
    QString staging;       // a folder in `folder` that holds the new files, whole
    QString keepFolder;    // a folder (made here) that receives the old files
    QStringList oldNames;  // the files of `folder` that are replaced
    QStringList newNames;  // the files of `staging` that take their place
    // Called after each step with its number (for tests that stop the
    // process there); may be empty.
    std::function<void(int step)> afterStep;
};

// The staging folder of the replacements of group `tag` in `folder` (a
// hidden folder, which no mask of the group's files takes).
QString stagingFolder(const QString& folder, const QString& tag);

// The journal's file name inside the staging folder.
inline constexpr const char* kReplacementJournal = ".diario";

// Carries the replacement out; false with `error` set when it could not, the
// old files then being back in place.
bool replaceFiles(const FileReplacement& r, QString* error);

// Finishes what an interrupted replacement left in `staging`: with its
// journal, the old files are put back and the new ones removed; then the
// staging folder goes. True when nothing is left to do (also when `staging`
// does not exist).
bool recoverReplacement(const QString& staging, QString* error);

// Writes `data` to `path` whole (a temporary file synced and renamed over it).
bool writeFileWhole(const QString& path, const QByteArray& data, QString* error);
// Copies a file whole over `to` (a temporary file synced and renamed).
bool copyFileWhole(const QString& from, const QString& to, QString* error);
// Syncs a file or folder to disk; false when it cannot be opened or synced.
bool syncPath(const QString& path);

} // namespace platform
