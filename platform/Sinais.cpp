#include "Sinais.h"
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(Sinais)
};

constexpr int Sinais[] = {SIGINT, SIGTERM, SIGHUP};

// What the three signals had before InstalaSinais.
struct sigaction anteriores[3];
bool comAnteriores = false;
std::atomic<int> pedido{0};
std::atomic<long long> instantePedido{0}; // monotonic milliseconds of the first signal
// The run's log (DefineLogDaExecucao), -1 without one.
std::atomic<int> logDaExecucao{-1};
// The three signals ignored when the program started (SinaisNumaLinhaPropria).
bool ignorados[3] = {false, false, false};
// Written by the handler so that a pause waiting on it wakes at once,
// whichever thread the signal was delivered to.
int tubo[2] = {-1, -1};

// The engine calls under way (ChamadaAoMotor), and whether the process has
// begun to end: from then on a new outermost call waits for the end.
std::mutex motorTrava;
std::condition_variable motorLivre;
int chamadasAoMotor = 0;
bool encerrando = false;
thread_local int profundidadeNaLinha = 0;

// What the handler says, in the build's language: made before the handler
// is installed, since the handler itself may only write bytes out.
struct AvisosDoTratador {
    QByteArray primeiro[3]; // the first signal, for each of the three
    QByteArray linhaDoLog;  // the second signal, in the run's log
    QByteArray segundo;     // the second signal, on standard error
};
std::atomic<const AvisosDoTratador *> avisos{nullptr};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free &&
                  std::atomic<const AvisosDoTratador *>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

long long AgoraMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

void Escreve(const QByteArray &bytes) {
    // Nothing to do when standard error is gone: the log says it all.
    if (write(STDERR_FILENO, bytes.constData(), size_t(bytes.size())) < 0) return;
}

void Escreve(const QString &texto) { Escreve(texto.toUtf8()); }

int Indice(int sinal) { return int(std::find(std::begin(Sinais), std::end(Sinais), sinal) - std::begin(Sinais)); }

const AvisosDoTratador *PreparaAvisos() {
    static_assert(SegundosTolerancia == 3, "the first signal's line names the grace");
    static const AvisosDoTratador prontos = [] {
        AvisosDoTratador a;
        for (int i = 0; i < 3; ++i)
            a.primeiro[i] = (QLatin1Char('\n') +
                             Textos::tr("%1 received: the run stops after the statement under way (a second signal "
                                        "after 3 seconds ends the program at once).")
                                 .arg(NomeSinal(Sinais[i])) +
                             QLatin1Char('\n'))
                                .toUtf8();
        a.linhaDoLog = (Textos::tr("Run ended by a second signal in the middle of a statement, without closing its "
                                   "log or its connection. The database is left part-way through the update: finish "
                                   "it with the same update and --retoma (/RETOMA in the window).") +
                        QStringLiteral("\r\n"))
                           .toUtf8();
        a.segundo = (QLatin1Char('\n') +
                     Textos::tr("A second signal: the program ends now, without closing its log or its connection. "
                                "The database is left part-way through the update.") +
                     QLatin1Char('\n'))
                        .toUtf8();
        return a;
    }();
    return &prontos;
}

// Async-signal-safe: atomics, clock_gettime, write and _exit only.
void Trata(int sinal) {
    const int errnoSalvo = errno;
    const long long agora = AgoraMs();
    int nenhum = 0;
    if (pedido.compare_exchange_strong(nenhum, sinal)) {
        instantePedido.store(agora);
        Escreve(avisos.load()->primeiro[Indice(sinal)]);
        if (tubo[1] >= 0 && write(tubo[1], "!", 1) < 0) {
            // A full pipe already wakes every pause.
        }
    } else if (agora - instantePedido.load() >= SegundosTolerancia * 1000LL) {
        const AvisosDoTratador &a = *avisos.load();
        const int log = logDaExecucao.load();
        if (log >= 0 && write(log, a.linhaDoLog.constData(), size_t(a.linhaDoLog.size())) < 0) {
            // The log cannot take it: standard error still says it.
        }
        Escreve(a.segundo);
        _exit(StatusInterrompido);
    }
    errno = errnoSalvo;
}

void Guarda(struct sigaction (&acoes)[3]) {
    for (int i = 0; i < 3; ++i) sigaction(Sinais[i], nullptr, &acoes[i]);
}

void Repoe(const struct sigaction (&acoes)[3]) {
    for (int i = 0; i < 3; ++i) sigaction(Sinais[i], &acoes[i], nullptr);
}

sigset_t ConjuntoDosTres() {
    sigset_t c;
    sigemptyset(&c);
    for (int s : Sinais) sigaddset(&c, s);
    return c;
}

// While an attach is under way the handlers installed are the client
// library's (it puts its own on at the attach): the ones the program had
// before it, kept here by SinaisPreservados, are the ones that count.
std::mutex preservadosTrava;
const struct sigaction *preservados = nullptr;

// The process is about to end: no engine call starts from now on, and the
// one under way (ChamadaAoMotor) may return first, for at most
// SegundosChamadaAoMotor. False when it did not return in time.
bool EsperaOMotor(std::unique_lock<std::mutex> &trava) {
    encerrando = true;
    return motorLivre.wait_for(trava, std::chrono::seconds(SegundosChamadaAoMotor),
                               [] { return chamadasAoMotor == 0; });
}

void AvisaMotorPreso() {
    Escreve(Textos::tr("The database engine inside this program did not return from its call in time: the program "
                       "ends in the middle of it. If the next program to open a database through the same lock "
                       "folder waits for good, end that program, and remove the folder's files while no program "
                       "uses them (FIREBIRD_LOCK names the folder, /tmp/firebird when it is not set).") +
            QLatin1Char('\n'));
}

// The signal the run's handler takes for the second one, which ends the
// process at once.
bool EncerraAExecucao(const struct sigaction &a) {
    return a.sa_handler == &Trata && pedido.load() != 0 &&
           AgoraMs() - instantePedido.load() >= SegundosTolerancia * 1000LL;
}

// What a signal taken by the listening thread does: whatever the program
// has installed for it, run on that thread. Never the client library's
// handler: it shuts every attachment down from under the program, and run
// in the middle of an attach it was seen to crash the process.
void Entrega(int sinal) {
    struct sigaction a {};
    {
        std::lock_guard<std::mutex> trava(preservadosTrava);
        if (preservados) a = preservados[Indice(sinal)];
        else sigaction(sinal, nullptr, &a);
    }
    if (a.sa_flags & SA_SIGINFO) {
        siginfo_t info{};
        info.si_signo = sinal;
        a.sa_sigaction(sinal, &info, nullptr);
    } else if (a.sa_handler == SIG_DFL) {
        // No run is armed (the settings being read, a question waiting, the
        // result being written): the process ends as the signal ends it, but
        // not in the middle of an engine call (ChamadaAoMotor), and not
        // without a word. A process that ends by itself meanwhile has the
        // last word.
        std::unique_lock<std::mutex> trava(motorTrava);
        const bool livre = EsperaOMotor(trava);
        Escreve(Textos::tr("Ended by %1 with no update under way: none was left part-way.").arg(NomeSinal(sinal)) +
                QLatin1Char('\n'));
        if (!livre) AvisaMotorPreso();
        // The default action of the three ends the process: let it happen to
        // this thread, the one place the signal is not blocked for a moment.
        sigset_t um;
        sigemptyset(&um);
        sigaddset(&um, sinal);
        pthread_sigmask(SIG_UNBLOCK, &um, nullptr);
        raise(sinal);
        pthread_sigmask(SIG_BLOCK, &um, nullptr);
        // Still here: something else took the signal in the meantime.
        encerrando = false;
        trava.unlock();
        motorLivre.notify_all();
    } else if (EncerraAExecucao(a)) {
        static_assert(SegundosChamadaAoMotor == 10, "the line below names the wait");
        // The second signal of a run ends the process, but not in the middle
        // of an engine call either: the statement under way may finish first.
        std::unique_lock<std::mutex> trava(motorTrava);
        if (chamadasAoMotor > 0)
            Escreve(QLatin1Char('\n') +
                    Textos::tr("A second signal: the program ends when the database engine returns from the "
                               "statement under way (at most 10 seconds).") +
                    QLatin1Char('\n'));
        if (!EsperaOMotor(trava)) AvisaMotorPreso();
        a.sa_handler(sinal);
    } else if (a.sa_handler != SIG_IGN) {
        a.sa_handler(sinal);
    }
}

} // namespace

void SinaisNumaLinhaPropria() {
    for (int i = 0; i < 3; ++i) {
        struct sigaction a {};
        sigaction(Sinais[i], nullptr, &a);
        ignorados[i] = !(a.sa_flags & SA_SIGINFO) && a.sa_handler == SIG_IGN;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const sigset_t tres = ConjuntoDosTres();
    pthread_sigmask(SIG_BLOCK, &tres, nullptr);
    std::thread([tres] {
        for (;;) {
            int sinal = 0;
            if (sigwait(&tres, &sinal) == 0) Entrega(sinal);
        }
    }).detach();
}

SinaisLiberadosParaFilhos::SinaisLiberadosParaFilhos() {
    const sigset_t tres = ConjuntoDosTres();
    pthread_sigmask(SIG_UNBLOCK, &tres, &antes_);
    // An ignored signal stays ignored across exec, unlike a handler.
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &padrao, &tuboAntes_);
    sigaction(SIGXFSZ, &padrao, &tamanhoAntes_);
}

SinaisLiberadosParaFilhos::~SinaisLiberadosParaFilhos() {
    sigaction(SIGXFSZ, &tamanhoAntes_, nullptr);
    sigaction(SIGPIPE, &tuboAntes_, nullptr);
    pthread_sigmask(SIG_SETMASK, &antes_, nullptr);
}

bool IgnoradoAoIniciar(int sinal) {
    const int i = Indice(sinal);
    return i < 3 && ignorados[i];
}

void DefineLogDaExecucao(int fd) { logDaExecucao.store(fd); }

void EsqueceLogDaExecucao(int fd) {
    int registrado = fd;
    logDaExecucao.compare_exchange_strong(registrado, -1);
}

void InstalaSinais() {
    if (tubo[0] < 0 && pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) tubo[0] = tubo[1] = -1;
    char lixo[64];
    while (tubo[0] >= 0 && read(tubo[0], lixo, sizeof lixo) > 0) {
    }
    pedido.store(0);
    avisos.store(PreparaAvisos());
    if (!comAnteriores) Guarda(anteriores);
    comAnteriores = true;
    struct sigaction acao {};
    sigemptyset(&acao.sa_mask);
    for (int s : Sinais) sigaddset(&acao.sa_mask, s);
    // SA_RESTART: the database engine's own reads and writes in other threads
    // must not see EINTR because of a signal meant for the program.
    acao.sa_flags = SA_RESTART;
    acao.sa_handler = &Trata;
    for (int s : Sinais)
        if (!IgnoradoAoIniciar(s)) sigaction(s, &acao, nullptr);
}

void RestauraSinais() {
    if (!comAnteriores) return;
    Repoe(anteriores);
    comAnteriores = false;
}

SinaisPreservados::SinaisPreservados() {
    Guarda(antes_);
    std::lock_guard<std::mutex> trava(preservadosTrava);
    if (!preservados) {
        preservados = antes_;
        dono_ = true;
    }
}

SinaisPreservados::~SinaisPreservados() {
    Repoe(antes_);
    std::lock_guard<std::mutex> trava(preservadosTrava);
    if (dono_) preservados = nullptr;
}

int SinalRecebido() { return pedido.load(); }

bool DormeAteSinal(int milissegundos) {
    const long long fim = AgoraMs() + milissegundos;
    for (;;) {
        if (pedido.load() != 0) return true;
        const long long resta = fim - AgoraMs();
        if (resta <= 0) return false;
        pollfd p{tubo[0], POLLIN, 0};
        // Without the pipe (no run armed yet) poll ignores the negative fd
        // and simply waits; EINTR only means another look at the clock. The
        // kernel lets a poll end up to 0.1 % of its timeout late (10 ms of a
        // 10 s pause): waits of at most 100 ms keep the pause on time.
        poll(&p, 1, int(std::min(resta, 100LL)));
    }
}

void FechaComPrazo(const std::function<void()> &fecha, int segundos) {
    std::mutex m;
    std::condition_variable cv;
    bool feito = false;
    std::thread vigia([&] {
        std::unique_lock<std::mutex> trava(m);
        if (cv.wait_for(trava, std::chrono::seconds(segundos), [&] { return feito; })) return;
        Escreve(QLatin1Char('\n') +
                Textos::tr("Closing the connection to the database did not end in time: the program ends now. The "
                           "log is complete; the database file is released as the program ends.") +
                QLatin1Char('\n'));
        _exit(StatusInterrompido);
    });
    try {
        fecha();
    } catch (...) {
        {
            std::lock_guard<std::mutex> trava(m);
            feito = true;
        }
        cv.notify_one();
        vigia.join();
        throw;
    }
    {
        std::lock_guard<std::mutex> trava(m);
        feito = true;
    }
    cv.notify_one();
    vigia.join();
}

namespace {

// Counts one more call, once the process is not ending (else waits for it).
void EntraNoMotor() {
    std::unique_lock<std::mutex> trava(motorTrava);
    motorLivre.wait(trava, [] { return !encerrando; });
    ++chamadasAoMotor;
}

} // namespace

ChamadaAoMotor::ChamadaAoMotor(bool motorNoProcesso) : conta_(motorNoProcesso) {
    if (!conta_) return;
    if (profundidadeNaLinha++ > 0) return; // inside a call this thread already counts
    EntraNoMotor();
}

ChamadaAoMotor::~ChamadaAoMotor() {
    if (!conta_) return;
    if (--profundidadeNaLinha > 0) return;
    {
        std::lock_guard<std::mutex> trava(motorTrava);
        --chamadasAoMotor;
    }
    motorLivre.notify_all();
}

// Never given back: the process ends inside it.
FimSemInterrupcao::~FimSemInterrupcao() { EntraNoMotor(); }

QString NomeSinal(int sinal) {
    switch (sinal) {
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    default: return Textos::tr("signal %1").arg(sinal);
    }
}

} // namespace qv
