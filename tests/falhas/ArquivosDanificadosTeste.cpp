// conexao.dat and senhabd.dat as a site may have them after a disk fault, an
// editor or another code page: binary garbage, empty, not UTF-8. The
// terminal program must neither crash nor hang: it reads what it can, says
// what failed, and ends with the status of a run that could not connect.
#include "ProgramaTerminal.h"
#include "tests/support/TextosCli.h"
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

// Bytes of every value, NUL, CR and LF among them, from a fixed generator.
QByteArray Lixo(int tamanho, unsigned semente) {
    QByteArray b;
    for (int i = 0; i < tamanho; ++i) {
        semente = semente * 1103515245u + 12345u;
        b += char(semente >> 16);
    }
    return b;
}

TEST(ArquivosDanificados, ProgramaDeTerminalAvisaESaiSemConexao) {
    QTemporaryDir atualizacao;
    const QByteArray comSenha = "DIRATUALIZACAO=" + atualizacao.path().toUtf8() + "\r\n";
    const struct {
        const char *nome;
        QByteArray conexao;
        std::optional<QByteArray> senha;
        QString esperado; // a text the user must read on the terminal
    } casos[] = {
        {"conexao.dat de lixo binario", Lixo(4096, 7), {}, ErroDoCli(QString())},
        {"conexao.dat vazio", "", {}, ErroDoCli(QString())},
        {"conexao.dat so com quebras e NUL", QByteArray("\r\n\n\0\0\r\r\n", 8), {}, ErroDoCli(QString())},
        // Windows-1252, the code page of the old installations.
        {"conexao.dat em Windows-1252",
         "BANCODADOS=INTERBASE\r\nDATABASE=/nao/existe/Concei\xe7\xe3o.fdb\r\n",
         {},
         NoIdiomaDoPrograma("Executa", "Base: %1").arg(QStringLiteral("/nao/existe/Conceição.fdb"))},
        {"senhabd.dat de lixo binario", comSenha, Lixo(600, 11), QStringLiteral("senhabd.dat: ")},
        {"senhabd.dat vazio", comSenha, QByteArray(), QStringLiteral("senhabd.dat: ")},
        {"senhabd.dat curto em Windows-1252", comSenha,
         QByteArray("\xf1\xe5\xd3\xea"
                    "B\r\n"),
         QStringLiteral("senhabd.dat: ")},
    };
    const Segredos segredos;
    const ProgramaTerminal programa(segredos);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir config;
        EscreveArquivo(config.filePath(QStringLiteral("conexao.dat")), c.conexao);
        if (c.senha) EscreveArquivo(atualizacao.filePath(QStringLiteral("senhabd.dat")), *c.senha);
        else QFile::remove(atualizacao.filePath(QStringLiteral("senhabd.dat")));

        const auto s = programa.Executa(
            {QStringLiteral("executa"), QStringLiteral("/DIR=") + config.path(), QStringLiteral("/EXE=AUTO")},
            config.path());
        ASSERT_TRUE(s.terminou) << s.erros.toStdString();
        EXPECT_EQ(s.status, 2) << s.erros.toStdString();
        EXPECT_TRUE(s.erros.contains(c.esperado)) << s.erros.toStdString();
        for (const QString &segredo : segredos.Todos()) EXPECT_FALSE(s.Tudo().contains(segredo));
        // Nothing ran, so no log was left behind.
        EXPECT_TRUE(QDir(config.path()).entryList({QStringLiteral("LogExecucao_*")}).isEmpty());
    }
}

} // namespace
