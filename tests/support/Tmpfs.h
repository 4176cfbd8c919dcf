#pragma once
// A small tmpfs of its own for a test that needs a disk that is (nearly)
// full: mounted on a fresh directory, unmounted when the fixture goes away.
// Mounting needs root (CAP_SYS_ADMIN); where it fails, Erro() says why and
// the test skips itself with that reason.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace qv::teste {

class Tmpfs {
public:
    explicit Tmpfs(qint64 bytes) {
        if (!dir_.isValid()) {
            erro_ = QStringLiteral("no temporary directory for the mount point");
            return;
        }
        const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, opcoes.constData()) != 0)
            erro_ = QStringLiteral("cannot mount a %1-byte tmpfs on %2 (%3): this test needs root")
                        .arg(bytes)
                        .arg(dir_.path(), QString::fromLocal8Bit(std::strerror(errno)));
        else montado_ = true;
    }
    ~Tmpfs() {
        if (montado_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs &) = delete;
    Tmpfs &operator=(const Tmpfs &) = delete;

    bool Montado() const { return montado_; }
    const QString &Erro() const { return erro_; }
    QString Caminho() const { return dir_.path(); }
    QString Arquivo(const QString &nome) const { return QDir(dir_.path()).filePath(nome); }

private:
    QTemporaryDir dir_;
    bool montado_ = false;
    QString erro_;
};

} // namespace qv::teste

// Skips the test, saying why, when the tmpfs could not be mounted.
#define QV_EXIGE_TMPFS(t)                                                                                              \
    if (!(t).Montado()) GTEST_SKIP() << (t).Erro().toStdString()
