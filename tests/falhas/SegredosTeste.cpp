// No secret leaves the program: the passwords of quorvane.ini and of
// senhabd.dat appear in no output of a connection that fails, on any engine,
// nor in a log that records a failed reconnection; and the editor for the
// log is started without a shell, so a file name is never a command.
#include "Apoio.h"
#include "config/Senha.h"
#include "platform/PortaSistema.h"
#include "tests/support/Firebird.h"
#include <QElapsedTimer>
#include <QThread>

using namespace qv;
using namespace qv::falhas;
using qv::teste::ServidorFirebird;

namespace {

TEST(Segredos, ConexaoQueFalhaNaoMostraSenhaEmMotorNenhum) {
    const Segredos segredos;
    const QString senhaArquivo = QStringLiteral("Arquivo-Segredo-3307");
    ServidorFirebird servidor(QStringLiteral("Senha-Que-Ninguem-Tem-5150"));
    const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA.FDB")));
    const ProgramaTerminal programa(segredos);
    QTemporaryDir atualizacao;
    EscreveArquivo(atualizacao.filePath(QStringLiteral("senhabd.dat")),
                   CodificaSenha(senhaArquivo).toUtf8());
    const QByteArray comSenha = "DIRATUALIZACAO=" + atualizacao.path().toUtf8() + "\n";

    const struct {
        const char *nome;
        QByteArray conexao;
    } casos[] = {
        {"Firebird, administrador padrao recusado",
         "BANCODADOS=INTERBASE\nDATABASE=" + base.toUtf8() + "\n"},
        {"Firebird, administrador alternativo recusado",
         "BANCODADOS=INTERBASE\nDATABASE=" + base.toUtf8() + "\n[USUARIOPADRAOFIREBIRD]=NAO\n"},
        {"Oracle", "BANCODADOS=ORACLE\nDATABASE=ORCL\n" + comSenha},
        {"DB2", "BANCODADOS=DB2\nDATABASE=LOJA\n" + comSenha},
        {"SQL Server", "BANCODADOS=SQLSERVER\nDATABASE=127.0.0.1:LOJA\n" + comSenha},
        {"SQL Server, senha padrao", "BANCODADOS=SQLSERVER\nDATABASE=127.0.0.1:LOJA\n"},
    };
    const QStringList procurados = segredos.Todos() << senhaArquivo;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir config;
        EscreveArquivo(config.filePath(QStringLiteral("conexao.dat")), c.conexao);
        const auto s = programa.Executa(
            {QStringLiteral("executa"), QStringLiteral("/DIR=") + config.path()}, config.path());
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.status, 2) << s.erros.toStdString();
        // The user is told the connection failed, and why, without the secret.
        EXPECT_TRUE(s.erros.contains(QStringLiteral("ERROR: "))) << s.erros.toStdString();
        for (const QString &segredo : procurados)
            EXPECT_FALSE(s.Tudo().contains(segredo)) << segredo.toStdString() << " in:\n"
                                                     << s.Tudo().toStdString();
    }
}

TEST(Segredos, ReconexaoQueFalhaNoLogNaoTrazSenha) {
    const Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA.FDB")));
    Rodada r(base);
    r.sistema.aoDormir = [&] { servidor.Para(); };
    ResultadoExecucao res;
    // The renewal at the end of the run cannot connect either: that error
    // ends the run, and its text is what the user is shown.
    try {
        res = r.Roda({QStringLiteral("ESPERA;"), QStringLiteral("FECHA;"),
                      QStringLiteral("CREATE TABLE T (A INTEGER);")});
        ADD_FAILURE() << "the renewal at the end cannot have connected";
    } catch (const Erro &e) {
        for (const QString &segredo : segredos.Todos())
            EXPECT_FALSE(e.Mensagem().contains(segredo));
    }
    const QStringList logs = QDir(r.dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const QStringList log = LinhasDoLog(r.dir.filePath(logs[0]));
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Comando: FECHA;  Erro:  ")))
        << log[1].toStdString();
    for (const QString &l : log)
        for (const QString &segredo : segredos.Todos())
            EXPECT_FALSE(l.contains(segredo)) << l.toStdString();
    for (const auto &caixa : r.aviso.caixas)
        for (const QString &segredo : segredos.Todos())
            EXPECT_FALSE(caixa.texto.contains(segredo));
}

// An editor that writes down the arguments it was given, one a line.
QString EditorQueAnota(const QString &dir, const QString &anotacoes) {
    const QString caminho = dir + QStringLiteral("/editor");
    EscreveArquivo(caminho, ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                             anotacoes + ".tmp'\nmv '" + anotacoes + ".tmp' '" + anotacoes + "'\n")
                                .toUtf8());
    QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
}

TEST(Segredos, EditorDoLogSemShell) {
    QTemporaryDir dir;
    const QString anotacoes = dir.filePath(QStringLiteral("argumentos"));
    const QString editor = EditorQueAnota(dir.path(), anotacoes);
    // A file name a shell would take for commands.
    const QString log = dir.filePath(
        QStringLiteral("Log $(touch invadido1) `touch invadido2`; touch invadido3 &.txt"));
    EscreveArquivo(log, "Base: x\r\n");

    const QByteArray visual = qgetenv("VISUAL"), editorAntes = qgetenv("EDITOR");
    // The variable is split into words the way Qt splits a command line:
    // double quotes group, nothing else is interpreted.
    qputenv("VISUAL", (QStringLiteral("\"") + editor + QStringLiteral("\" --sem-espera")).toUtf8());
    qunsetenv("EDITOR");
    SistemaReal sistema;
    const bool abriu = sistema.AbreNoEditor(log);
    qputenv("VISUAL", visual);
    qputenv("EDITOR", editorAntes);
    ASSERT_TRUE(abriu);

    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(anotacoes) && espera.elapsed() < 20000)
        QThread::msleep(20);
    QFile f(anotacoes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the editor was not started";
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("--sem-espera\n") + log + QLatin1Char('\n'));
    for (const char *nome : {"invadido1", "invadido2", "invadido3"}) {
        EXPECT_FALSE(QFile::exists(dir.filePath(QLatin1String(nome)))) << nome;
        EXPECT_FALSE(QFile::exists(QLatin1String(nome))) << nome;
    }
}

} // namespace
