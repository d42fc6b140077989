#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
QString& overrideRoot() {
    static QString r;
    return r;
}
} // namespace

QString rootFolder() {
    QString r = overrideRoot();
    if (r.isEmpty())
        r = qEnvironmentVariable("QBX_ROOT");
    if (r.isEmpty())
        r = QDir::homePath() + "/.local/share/qbx";
    r = QDir::cleanPath(QDir(r).absolutePath());
    return r;
}

void setRootOverride(const QString& root) { overrideRoot() = root; }

QStringList takeRootArgument(const QStringList& args) {
    QStringList out;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--root" && i + 1 < args.size()) {
            setRootOverride(args[++i]);
        } else if (a.startsWith("--root=")) {
            setRootOverride(a.mid(7));
        } else {
            out << a;
        }
    }
    return out;
}

QString mapWindowsPath(const QString& path) {
    QString p = path;
    const QString root = rootFolder();
    if (p.startsWith(root))
        return p;
    const bool windows = p.contains('\\') || (p.size() >= 2 && p[1] == ':');
    if (!windows)
        return p;
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter())
        p = p.mid(2);
    p.replace('\\', '/');
    const bool trailing = p.endsWith('/');
    QStringList parts;
    for (const QString& s : p.split('/', Qt::SkipEmptyParts)) {
        if (s == "." || s == "..")
            continue; // never leave the root
        parts << s;
    }
    QString out = root;
    if (!parts.isEmpty())
        out += "/" + parts.join('/');
    if (trailing)
        out += "/";
    return out;
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    return QDir(folder).filePath(name);
}

bool isSafeName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    if (name.contains('/') || name.contains('\\') || name.contains(".."))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

namespace {

// A folder that only this user can reach: a real directory (not a link),
// owned by us, mode 0700. Creates it when missing.
bool ownPrivateFolder(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return ::chmod(p.constData(), 0700) == 0;
}

} // namespace

QString privateTempFolder() {
    // /tmp/qbx-<uid>; when someone else has taken that name (another owner,
    // a link), a folder in the user's own cache instead.
    const QString shared = QDir::tempPath() + QString("/qbx-%1").arg(::getuid());
    if (ownPrivateFolder(shared))
        return shared;
    const QString home = QDir::homePath() + "/.cache";
    QDir().mkpath(home);
    const QString own = home + QString("/qbx-tmp-%1").arg(::getuid());
    if (ownPrivateFolder(own))
        return own;
    qWarning("No private temporary folder could be made");
    return own;
}

} // namespace platform
