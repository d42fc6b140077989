#pragma once
// An exclusive lock on a file, held while this program works on what the file
// stands for (a set's working folder). It is the system's own file lock
// (flock) on the file: the system releases it when its program ends, however
// it ends, so a lock left by a program that crashed is simply free again,
// even when its process number has been given to another program since.
//
// The file only names its holder (process number and program; after a
// release its last holder) for a person looking at the folder, and stays
// there between holders: a lock never depends on the file being there or
// not, so a file left by anyone is simply taken. Nothing of it is synced to
// disk: after a restart no program holds anything, so the lock has nothing
// to keep.

#include <QString>

#include <optional>

class TBloqueoFichero {
public:
    // `modo`: the permissions of a file this lock makes (before the umask);
    // a file others must be able to look at (EstaLibre) is made readable.
    explicit TBloqueoFichero(QString ruta, int modo = 0600);
    ~TBloqueoFichero(); // releases the lock when held
    TBloqueoFichero(const TBloqueoFichero&) = delete;
    TBloqueoFichero& operator=(const TBloqueoFichero&) = delete;

    // Takes the lock, making the file when missing. False when another
    // program (or another lock of this one) holds it, or when the file
    // cannot be made.
    bool Tomar();
    // Releases the lock (the file stays).
    void Soltar();
    bool Tomado() const { return fd_ >= 0; }
    const QString& Ruta() const { return ruta_; }

    // Whether nobody holds the lock of `ruta`, asked without taking it and
    // without writing to the file, so that a file of another user (or of
    // this one, read-only) can be asked too. Unknown (nullopt) when the file
    // cannot be opened at all.
    static std::optional<bool> EstaLibre(const QString& ruta);

private:
    QString ruta_;
    int modo_;
    int fd_ = -1;
};
