#include "Processo.h"
#include "common/Traducoes.h"
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace qv {

namespace {

// Said first thing in main, before the application object and its
// translations exist: read from the build's translations directly.
void Avisa(const char *texto, int erro) {
    const QString linha =
        TraducaoDaConstrucao("Processo", texto).arg(QString::fromLocal8Bit(std::strerror(erro))) + QLatin1Char('\n');
    std::fputs(linha.toLocal8Bit().constData(), stderr);
}

} // namespace

bool ProtegeProcesso() {
    bool ok = true;
    // The zero limit comes first: it holds for the children too, which the
    // dumpable flag does not once they exec another program.
    const rlimit nenhum{0, 0};
    if (setrlimit(RLIMIT_CORE, &nenhum) != 0) {
        Avisa(QT_TRANSLATE_NOOP("Processo", "Warning: core dumps could not be turned off (setrlimit: %1): a crash "
                                            "could write the passwords this program holds to disk."),
              errno);
        ok = false;
    }
    if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        Avisa(QT_TRANSLATE_NOOP("Processo", "Warning: the process could not be made non-dumpable (prctl: %1); its "
                                            "memory, passwords included, stays readable to a debugger of the same "
                                            "user."),
              errno);
        ok = false;
    }
    return ok;
}

namespace {

QString Le(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.read(4096)).trimmed();
}

// The boot and the process-id namespace, the part of an identity this
// machine shares with every process that can see the same process ids.
QString Maquina() {
    const QString boot = Le(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    char alvo[64] = {};
    const ssize_t n = readlink("/proc/self/ns/pid", alvo, sizeof alvo - 1);
    if (boot.isEmpty() || n <= 0) return {};
    // "pid:[4026531836]": the namespace's number.
    const QString ns = QString::fromLatin1(alvo, int(n)).remove(QStringLiteral("pid:[")).remove(QLatin1Char(']'));
    return boot + QLatin1Char(':') + ns;
}

// The start of a process in clock ticks since boot (the 22nd field of its
// stat, counted after the name in parentheses, which may hold blanks); empty
// when it cannot be read.
QString Inicio(qint64 pid) {
    const QString stat = Le(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype fim = stat.lastIndexOf(QLatin1Char(')'));
    if (fim < 0) return {};
    const QStringList campos = stat.mid(fim + 2).split(QLatin1Char(' '));
    return campos.size() > 19 ? campos[19] : QString();
}

} // namespace

QString IdentidadeDoProcesso() {
    const QString maquina = Maquina();
    const qint64 pid = getpid();
    const QString inicio = Inicio(pid);
    if (maquina.isEmpty() || inicio.isEmpty()) return {};
    return QStringLiteral("%1:%2:%3").arg(maquina).arg(pid).arg(inicio);
}

VidaDoProcesso VidaDe(const QString &identidade) {
    const QStringList partes = identidade.split(QLatin1Char(':'));
    const QString maquina = Maquina();
    if (partes.size() != 4 || maquina.isEmpty() || partes[0] + QLatin1Char(':') + partes[1] != maquina)
        return VidaDoProcesso::Desconhecida;
    bool ok = false;
    const qint64 pid = partes[2].toLongLong(&ok);
    if (!ok || pid <= 0) return VidaDoProcesso::Desconhecida;
    // Asked of the kernel, not of /proc, which may hide other users'
    // processes: EPERM is a process that exists.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return VidaDoProcesso::Encerrado;
    // The same id on a process started later is another process.
    const QString inicio = Inicio(pid);
    return !inicio.isEmpty() && inicio != partes[3] ? VidaDoProcesso::Reaproveitado : VidaDoProcesso::Vivo;
}

} // namespace qv
