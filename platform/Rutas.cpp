#include "platform/Rutas.h"

#include <csignal>

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

bool makePrivateFolder(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    // Already so: nothing to make or change.
    struct stat ya {};
    if (::lstat(p.constData(), &ya) == 0 && S_ISDIR(ya.st_mode) && ya.st_uid == ::getuid() &&
        (ya.st_mode & 07777) == 0700)
        return true;
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return ::chmod(p.constData(), 0700) == 0;
}

namespace {

// Opens for reading, again when a signal cut the call short.
int abrirLectura(const QByteArray& ruta) {
    int fd;
    do
        fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

ReadResult readWholeFile(const QString& path, QByteArray* bytes, QString* error) {
    bytes->clear();
    const QByteArray p = QFile::encodeName(path);
    auto fallo = [&](int e) {
        if (error)
            *error = QString::fromLocal8Bit(::strerror(e));
        return ReadResult::Failed;
    };
    const int fd = abrirLectura(p);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : fallo(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fallo(e);
    }
    // The size is a hint: a file that grows or shrinks meanwhile is read to
    // its end all the same.
    qsizetype leido = 0;
    bytes->resize(st.st_size > 0 ? qsizetype(st.st_size) + 1 : 4096);
    for (;;) {
        if (leido == bytes->size())
            bytes->resize(bytes->size() * 2);
        const ssize_t n = ::read(fd, bytes->data() + leido, size_t(bytes->size() - leido));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            bytes->clear();
            return fallo(e);
        }
        if (n == 0)
            break;
        leido += n;
    }
    ::close(fd);
    bytes->resize(leido);
    return ReadResult::Ok;
}

ReadResult fileReadable(const QString& path) {
    const int fd = abrirLectura(QFile::encodeName(path));
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    const bool fichero = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return fichero ? ReadResult::Ok : ReadResult::Failed;
}

QList<FolderEntry> folderEntries(const QString& path) {
    QList<FolderEntry> out;
    const QByteArray p = QFile::encodeName(path);
    DIR* d = ::opendir(p.constData());
    if (!d)
        return out;
    while (const dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        FolderEntry f;
        f.name = QFile::decodeName(n);
        unsigned char tipo = e->d_type;
        if (tipo == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(d), n, &st, AT_SYMLINK_NOFOLLOW) == 0)
                tipo = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        f.isDir = tipo == DT_DIR;
        f.isFile = tipo == DT_REG;
        out.append(f);
    }
    ::closedir(d);
    return out;
}

namespace {
const QString kDocumentFolderPrefix = QStringLiteral("listado-");
const QString kProgramFolderPrefix = QStringLiteral("programa-");
bool isFolderName(const QString& name, const QString& prefix) {
    return name.startsWith(prefix) && name.size() > prefix.size() && isSafeName(name);
}
bool isDocumentFolderName(const QString& name) {
    return isFolderName(name, kDocumentFolderPrefix);
}
// The program that made a document or program folder ("listado-<pid>-XXXXXX",
// "programa-<pid>-XXXXXX"): 0 for a name without it (made by an earlier
// version).
qint64 documentFolderOwner(const QString& name) {
    const QString prefix =
        name.startsWith(kProgramFolderPrefix) ? kProgramFolderPrefix : kDocumentFolderPrefix;
    const QStringList parts = name.mid(prefix.size()).split('-');
    bool ok = false;
    const qint64 pid = parts.size() == 2 ? parts[0].toLongLong(&ok) : 0;
    return ok && pid > 0 ? pid : 0;
}

// Whether the program is still running: its folders may be in use.
bool programRunning(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}
} // namespace

QString makeDocumentFolder(const QString& base) {
    QDir().mkpath(base);
    QTemporaryDir folder(QDir(base).filePath(kDocumentFolderPrefix + QString::number(::getpid()) + "-XXXXXX"));
    folder.setAutoRemove(false);
    return folder.isValid() ? folder.path() : QString();
}

QString makeProgramFolder(const QString& base) {
    if (!QDir().mkpath(base))
        return {};
    QTemporaryDir folder(
        QDir(base).filePath(kProgramFolderPrefix + QString::number(::getpid()) + "-XXXXXX"));
    folder.setAutoRemove(false);
    return folder.isValid() ? folder.path() : QString();
}

void removeProgramFolder(const QString& folder) {
    const QFileInfo f(folder);
    if (!folder.isEmpty() && isFolderName(f.fileName(), kProgramFolderPrefix) && f.isDir() &&
        !f.isSymLink())
        QDir(folder).removeRecursively();
}

void removeDocumentFolderOf(const QString& file) {
    if (file.isEmpty())
        return;
    const QFileInfo f(file);
    const QString folder = f.absolutePath();
    if (isDocumentFolderName(QFileInfo(folder).fileName()) && !QFileInfo(folder).isSymLink())
        QDir(folder).removeRecursively();
}

void removeDocumentFolders(const QString& base) {
    // Another copy of the program (the same user, another window or set)
    // may be writing into its own folders: only those of programs that
    // ended are left over.
    for (const FolderEntry& e : folderEntries(base))
        if (e.isDir &&
            (isDocumentFolderName(e.name) || isFolderName(e.name, kProgramFolderPrefix)) &&
            !programRunning(documentFolderOwner(e.name)))
            QDir(joinPath(base, e.name)).removeRecursively();
}

QString privateTempFolder() {
    // /tmp/qbx-<uid>; when someone else has taken that name (another owner,
    // a link), a folder in the user's own cache instead.
    const QString shared = QDir::tempPath() + QString("/qbx-%1").arg(::getuid());
    if (makePrivateFolder(shared))
        return shared;
    const QString home = QDir::homePath() + "/.cache";
    QDir().mkpath(home);
    const QString own = home + QString("/qbx-tmp-%1").arg(::getuid());
    if (makePrivateFolder(own))
        return own;
    qWarning("No private temporary folder could be made");
    return own;
}

} // namespace platform
