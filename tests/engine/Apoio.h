#pragma once
// What the runner's tests share: a run state with the Portuguese labels, the
// recording ports, a ledger key pair, and the log read back from disk.
#include "engine/ExecutaScript.h"
#include "tests/support/BancoRoteirizado.h"
#include "platform/Cifra.h"
#include "tests/support/Gravadores.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace qv::teste {

inline void MensagensDeTeste(EstadoExecucao &e) {
    e.iPvIdioma = 1;
    e.sPvMsgComando = QStringLiteral("Comando:");
    e.sPvMsgErro = QStringLiteral("Erro:");
    e.sPvMsgBase = QStringLiteral("Base");
    e.sPvMsgData = QStringLiteral("Data");
    e.sPvMsgFinalizado = QStringLiteral("fim");
    e.sPvMsgVersaoIncorreta = QStringLiteral("versao [%s] [%s]");
    e.sPvMsgErroAbrirLog = QStringLiteral("log nao abriu");
    e.sVersaoBanco = QStringLiteral("5.04");
    e.sPvReleaseAtual = QStringLiteral("0");
    e.sPvNomeLog = QStringLiteral("LogExecucao_teste.txt");
}

// The log's lines, without their CR LF; fails the test when the file does
// not end its lines with CR LF.
inline QStringList LinhasDoLog(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log file>")};
    const QString texto = QString::fromUtf8(f.readAll());
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    else linhas << QStringLiteral("<last line without CR LF>");
    return linhas;
}

// A system port whose pause can do something (stop a server, say).
class SistemaComPausa final : public PortaSistema {
public:
    std::function<void()> aoDormir;
    std::vector<int> pausas;
    QString programa = QStringLiteral("/opt/quorvane/Quorvane0003");
    QDateTime agora = QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9, 42));
    void Dorme(int ms) override {
        pausas.push_back(ms);
        if (aoDormir) aoDormir();
    }
    QDateTime Agora() const override { return agora; }
    QString CaminhoPrograma() const override { return programa; }
    bool AbreNoEditor(const QString &) override { return true; }
};

// A run on the scripted fake, with the log in a directory of its own.
struct ExecucaoRoteirizada {
    BancoRoteirizado *fake = nullptr;
    ComponentesBanco banco;
    EstadoExecucao estado;
    AvisoGravado aviso;
    VisaoGravada visao;
    SistemaFalso sistema;
    ParChavesLivro chaves = GeraParChavesLivro();
    CifraLivro cifra{chaves.Publica};
    QTemporaryDir dir;
    QString anterior = QDir::currentPath();

    explicit ExecucaoRoteirizada(int motor)
        : banco([this] {
              auto f = std::make_unique<BancoRoteirizado>();
              fake = f.get();
              return f;
          }()) {
        MensagensDeTeste(estado);
        estado.BancoDados = motor;
        QDir::setCurrent(dir.path());
        fake->Abre();
        fake->Limpa();
    }
    ~ExecucaoRoteirizada() { QDir::setCurrent(anterior); }

    // The signal the run sees as asking it to stop (0: none); none when empty.
    std::function<int()> sinal;

    ResumoExecucao Roda(const QStringList &script) {
        estado.StringComandos = script;
        ContextoExecucao ctx{estado, banco, aviso, visao, sistema, cifra, [] { return QDate(2026, 12, 20); }, sinal};
        return ExecutaScript(ctx);
    }
    QStringList Log() const { return LinhasDoLog(dir.filePath(estado.sPvNomeLog)); }
    // The statements sent for execution (prepared and direct), in order.
    QStringList Executados() const {
        QStringList r;
        for (const auto &ev : fake->Eventos())
            if (ev.tipo == BancoRoteirizado::Tipo::Preparado || ev.tipo == BancoRoteirizado::Tipo::Direto)
                r << ev.texto;
        return r;
    }
    int Aberturas() const {
        int n = 0;
        for (const auto &ev : fake->Eventos()) n += ev.tipo == BancoRoteirizado::Tipo::Abertura;
        return n;
    }
};

} // namespace qv::teste
