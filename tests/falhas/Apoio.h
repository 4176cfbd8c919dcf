#pragma once
// What the fault tests share: settings of their own (secrets no other file
// holds, so an output can be searched for them), a whole run through the run
// start as the window and the terminal program make it, with the log in a
// directory of its own, and the log read back from disk.
#include "app/core/CatalogoMensagens.h"
#include "app/core/InicioExecucao.h"
#include "common/Motor.h"
#include "config/Configuracoes.h"
#include "platform/Cifra.h"
#include "platform/ConexaoQt.h"
#include "tests/support/Gravadores.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace qv::falhas {

struct Segredos {
    QString banco = QStringLiteral("Banco-Segredo-8141");
    QString administrador = QStringLiteral("Sysdba-Segredo-2293");
    QString alternativa = QStringLiteral("Sysdba-Alternativa-6620");
    QStringList Todos() const { return {banco, administrador, alternativa}; }
};

// quorvane.ini with these secrets and a fresh ledger key, in `dir`.
inline QString EscreveIni(const QString &dir, const Segredos &s = {}) {
    const QString caminho = dir + QStringLiteral("/quorvane.ini");
    QFile ini(caminho);
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Banco]\nSenhaPadrao=%1\n[Firebird]\nSenhaAdministrador=%2\n"
                             "SenhaAdministradorAlternativa=%3\n[Livro]\nChavePublica=%4\n")
                  .arg(s.banco, s.administrador, s.alternativa, GeraParChavesLivro().Publica)
                  .toUtf8());
    return caminho;
}

inline void EscreveArquivo(const QString &caminho, const QByteArray &bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The log's lines without their CR LF; a last line without CR LF is marked.
inline QStringList LinhasDoLog(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<no log file>")};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    else
        linhas << QStringLiteral("<last line without CR LF>");
    return linhas;
}

// A system port whose pause does what the test asks (stop the server, ...).
class SistemaDeTeste final : public PortaSistema {
  public:
    std::function<void()> aoDormir;
    int pausas = 0;
    QDateTime agora = QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9, 42));
    void Dorme(int) override {
        ++pausas;
        if (aoDormir) aoDormir();
    }
    QDateTime Agora() const override { return agora; }
    QString CaminhoPrograma() const override {
        return QStringLiteral("/opt/quorvane/Quorvane0003");
    }
    bool AbreNoEditor(const QString &) override { return true; }
};

// One run of a script on a Firebird database (a file, or an address through
// a server), as the Execute button starts it in an automatic run: the run
// state has the window's creation defaults and the Portuguese texts, so the
// log goes to the current directory, which is the rodada's own.
struct Rodada {
    explicit Rodada(const QString &baseDados) {
        QDir::setCurrent(dir.path());
        config = Configuracoes::Carrega(EscreveIni(dir.path(), segredos));
        estado.sPvUsuarioOracle = QStringLiteral("QRX");
        estado.SenhadoBanco = config.SenhaPadraoBanco;
        estado.iPvIdioma = 1;
        PreencheMensagens(estado, 1);
        estado.BancoDados = MotorInterbase;
        estado.BaseDados = baseDados;
        estado.UsuarioPadraoFirebird = true;
        estado.bExecucaoAutomatica = true;
    }
    ~Rodada() { QDir::setCurrent(anterior); }

    ResultadoExecucao Roda(const QStringList &script) {
        AmbienteExecucao a{
            estado, banco, config, aviso, visao, sistema, [script] { return script; }};
        return IniciaExecucao(a);
    }
    QStringList Log(const ResultadoExecucao &r) const { return LinhasDoLog(r.CaminhoLog); }

    QTemporaryDir dir;
    QString anterior = QDir::currentPath();
    Segredos segredos;
    Configuracoes config;
    EstadoExecucao estado;
    ComponentesBanco banco{std::make_unique<ConexaoQt>()};
    teste::AvisoGravado aviso;
    teste::VisaoGravada visao;
    SistemaDeTeste sistema;
};

// The ledger table as the product script creates it.
inline const QStringList CriaLivro = {
    QStringLiteral("TRY CREATE TABLE GER_SQL_EXECUTADO"),
    QStringLiteral("(GUID_SQL VARCHAR2(50) NOT NULL,"),
    QStringLiteral(" SQL_EXECUTADO CLOB NOT NULL,"),
    QStringLiteral(" DTA_EXECUCAO TIMESTAMP);"),
    QStringLiteral("TRY ALTER TABLE GER_SQL_EXECUTADO"),
    QStringLiteral("  ADD CONSTRAINT GERSQLEXE_PK PRIMARY KEY (GUID_SQL);"),
};

// "{GUID_<key>}" for a short name, in the form the script writes its keys.
inline QString Chave(int n) {
    return QStringLiteral("F%1-AAAA-4BBB-8CCC-000000000000").arg(n, 7, 10, QLatin1Char('0'));
}

// Rows of a query on an open connection, each column as text.
inline std::vector<QStringList> Consulta(ConexaoBanco &conexao, const QString &sql, int colunas) {
    auto c = conexao.CriaConjunto();
    c->DefineTexto(sql);
    c->Abre();
    std::vector<QStringList> linhas;
    for (; c->TemLinha(); c->Proxima()) {
        QStringList l;
        for (int i = 0; i < colunas; ++i)
            l << ValorTexto(c->CampoIndice(i));
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace qv::falhas

#include <QProcess>

namespace qv::falhas {

// The terminal program copied beside settings of the test's own: it reads
// quorvane.ini beside its own file, so a copy is how a test chooses them.
struct ProgramaTerminal {
    explicit ProgramaTerminal(const Segredos &s = {}) {
        caminho = dir.filePath(QStringLiteral("quorvane-cli"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUORVANE_CLI), caminho));
        QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EscreveIni(dir.path(), s);
    }
    struct Saida {
        bool terminou = false; // ended by itself, not by a signal or the time limit
        int status = -1;
        QString saida, erros;
        QString Tudo() const { return saida + erros; }
    };
    // Runs it in `trabalho` with no terminal; every Qt message category is
    // switched on, so whatever the program or a driver logs is seen too.
    Saida Executa(const QStringList &argumentos, const QString &trabalho,
                  const QByteArray &entrada = {}) const {
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=true"));
        p.setProcessEnvironment(amb);
        p.setWorkingDirectory(trabalho);
        p.start(caminho, argumentos);
        p.write(entrada);
        p.closeWriteChannel();
        Saida s;
        s.terminou = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit;
        if (!s.terminou) p.kill();
        s.status = p.exitCode();
        s.saida = QString::fromUtf8(p.readAllStandardOutput());
        s.erros = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    QTemporaryDir dir;
    QString caminho;
};

} // namespace qv::falhas
