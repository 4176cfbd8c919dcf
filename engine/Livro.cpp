#include "Livro.h"
#include "common/Texto.h"
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace qv {

namespace {

const QString InsereLivro =
    QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO)  values (:GUID, :SQL, :DTA)");

} // namespace

bool PodeMexerNoLivro(const QString &texto) {
    return ContemSemCaixa(texto, QStringLiteral("GER_SQL_EXECUTADO")) ||
           Apara(texto).startsWith(QLatin1String("EXECUTE"), Qt::CaseInsensitive);
}

QString SeloLivro::Selado() {
    if (!selado_.valid()) throw Erro(QStringLiteral("The statement was not sealed for the ledger"));
    // A sealing takes about a tenth of a millisecond, and a short statement
    // ends before it does. Sleeping for the rest would add the thread's
    // wake-up to every such record, so look again for a while first; a
    // sealing that takes longer (a loaded machine) is waited for asleep.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
    while (selado_.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < limite) {
    }
    return selado_.get();
}

// One worker thread that seals texts in the order they are given. The sealed
// box costs two Curve25519 operations, as much as the engine's work on a
// small statement; here it overlaps with it.
class LivroExecucao::Selador {
public:
    explicit Selador(const CifraLivro &cifra) : cifra_(cifra) {
        // Signals are the main thread's to handle: the worker starts with
        // every signal blocked, so none is delivered to it.
        sigset_t todos, antes;
        sigfillset(&todos);
        pthread_sigmask(SIG_SETMASK, &todos, &antes);
        trabalhador_ = std::thread([this] { Trabalha(); });
        pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    }
    ~Selador() {
        {
            std::lock_guard<std::mutex> trava(mutex_);
            parar_ = true;
        }
        aviso_.notify_one();
        trabalhador_.join();
    }

    std::future<QString> Sela(const QString &texto) {
        std::packaged_task<QString()> tarefa([this, texto] { return cifra_.DLL_Cript(texto); });
        std::future<QString> futuro = tarefa.get_future();
        {
            std::lock_guard<std::mutex> trava(mutex_);
            fila_.push_back(std::move(tarefa));
        }
        aviso_.notify_one();
        return futuro;
    }

private:
    void Trabalha() {
        for (;;) {
            std::packaged_task<QString()> tarefa;
            {
                std::unique_lock<std::mutex> trava(mutex_);
                aviso_.wait(trava, [this] { return parar_ || !fila_.empty(); });
                // Texts still queued at the end belong to statements whose
                // records will never be asked for.
                if (parar_) return;
                tarefa = std::move(fila_.front());
                fila_.pop_front();
            }
            tarefa(); // an error of the sealing travels in the future
        }
    }

    const CifraLivro &cifra_;
    std::mutex mutex_;
    std::condition_variable aviso_;
    std::deque<std::packaged_task<QString()>> fila_;
    bool parar_ = false;
    std::thread trabalhador_;
};

LivroExecucao::LivroExecucao(ConexaoBanco &conexao, ConjuntoDados &SQL2, const CifraLivro &cifra,
                             const PortaSistema &sistema)
    : SQL2_(SQL2), cifra_(cifra), sistema_(sistema), insercao_(conexao.CriaConjunto()) {
    insercao_->DefineTexto(InsereLivro);
}

LivroExecucao::~LivroExecucao() = default;

SeloLivro LivroExecucao::Sela(const QString &Comando) {
    if (!selador_) selador_ = std::make_unique<Selador>(cifra_);
    return SeloLivro(Comando, selador_->Sela(Comando));
}

void LivroExecucao::Solta() { insercao_->Fecha(); }

ResultadoRegistro LivroExecucao::RegistraComandoExecutado(const QString &GUID, SeloLivro selo) {
    try {
        // The key and the time first: a statement that the engine ran faster
        // than the worker sealed its text leaves the sealing still under way.
        insercao_->DefineParametro(QStringLiteral("GUID"), GUID);
        insercao_->DefineParametro(QStringLiteral("DTA"), sistema_.Agora());
        insercao_->DefineParametro(QStringLiteral("SQL"), selo.Selado());
        insercao_->ExecutaPreparadoMantido();
        return ResultadoRegistro::Registrado;
    } catch (const ErroChaveDuplicada &) {
        Solta();
        return ResultadoRegistro::JaRegistrado;
    } catch (const std::exception &) {
        Solta();
        // Not every engine's adapter names a duplicate key; the ledger itself
        // says whether the key is there.
        return ComandoJaExecutado(SQL2_, GUID).isEmpty() ? ResultadoRegistro::Falhou : ResultadoRegistro::JaRegistrado;
    }
}

QString ComandoJaExecutado(ConjuntoDados &SQL2, const QString &GUID) {
    try {
        SQL2.Fecha();
        SQL2.DefineTexto(QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO where GUID_SQL = ") + LiteralSql(GUID));
        SQL2.Abre();
        const QString achado = SQL2.TemLinha() ? SQL2.CampoTexto(QStringLiteral("GUID_SQL")) : QString();
        SQL2.Fecha();
        return achado;
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace qv
