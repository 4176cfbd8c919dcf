// The disk check before a run: which databases are files here, and the free
// space of small file systems mounted for the test against what a run wants.
#include "engine/EspacoDisco.h"
#include "common/Motor.h"
#include "tests/support/Tmpfs.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::teste;

namespace {

TEST(EspacoDisco, SoOBancoEmbutidoEArquivoDestaMaquina) {
    struct Caso {
        int motor;
        const char *base;
        const char *arquivo;
    } casos[] = {
        {MotorInterbase, "/srv/dados/LOJA.FDB", "/srv/dados/LOJA.FDB"},
        {MotorInterbase, "dados/LOJA.FDB", "dados/LOJA.FDB"},
        {MotorInterbase, "/srv/dados:velhos/LOJA.FDB", "/srv/dados:velhos/LOJA.FDB"},
        {MotorInterbase, "./a:b.fdb", "./a:b.fdb"},
        {MotorInterbase, "srvloja:/srv/dados/LOJA.FDB", ""},
        {MotorInterbase, "localhost/3051:/srv/dados/LOJA.FDB", ""},
        {MotorInterbase, "inet://srvloja/srv/dados/LOJA.FDB", ""},
        {MotorOracle, "/srv/dados/LOJA.FDB", ""},
        {MotorSQLServer, "srvloja:LOJA", ""},
    };
    for (const Caso &c : casos) {
        EstadoExecucao e;
        e.BancoDados = c.motor;
        e.BaseDados = QString::fromLatin1(c.base);
        EXPECT_EQ(ArquivoBancoEmbutido(e), QString::fromLatin1(c.arquivo)) << c.motor << " " << c.base;
    }
}

void CriaArquivo(const QString &caminho, qint64 bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(QByteArray(bytes, '\0')), bytes);
}

constexpr qint64 MiB = qint64(1) << 20;

TEST(EspacoDisco, FolgaDoLogEDoBancoContraODiscoLivre) {
    struct Caso {
        const char *nome;
        qint64 disco;     // size of the tmpfs
        bool logNoDisco;  // the log's folder is on it (else a roomy temporary folder)
        qint64 banco;     // a database file of this size on it; 0: a database through a server
        const char *quer; // what the refusal says the run wants; nullptr: the run may start
    } casos[] = {
        {"log folder too small", 8 * MiB, true, 0, "the run wants 16.0 MiB there: 16.0 MiB for the log"},
        {"log folder with room", 20 * MiB, true, 0, nullptr},
        {"database disk too small", 60 * MiB, false, 1 * MiB,
         "the run wants 65.0 MiB there: the database LOJA.FDB (1.0 MiB) may grow by its own size, plus 64.0 MiB"},
        {"database disk with room", 70 * MiB, false, 1 * MiB, nullptr},
        // Each fits alone; together they do not.
        {"one disk for both", 70 * MiB, true, 1 * MiB, "the run wants 81.0 MiB there"},
        {"one disk with room for both", 90 * MiB, true, 1 * MiB, nullptr},
    };
    for (const Caso &c : casos) {
        Tmpfs disco(c.disco);
        QV_EXIGE_TMPFS(disco);
        QTemporaryDir outro;
        const QString log = (c.logNoDisco ? disco.Caminho() : outro.path()) + QStringLiteral("/LogExecucao_1.txt");
        QString banco;
        if (c.banco) {
            banco = disco.Arquivo(QStringLiteral("LOJA.FDB"));
            CriaArquivo(banco, c.banco);
        }
        const VerificacaoEspaco v = VerificaEspacoDisco(log, banco);
        EXPECT_TRUE(v.Nota.isEmpty()) << c.nome;
        if (!c.quer) {
            EXPECT_TRUE(v.Falta.isEmpty()) << c.nome << ": " << v.Falta.toStdString();
            continue;
        }
        EXPECT_TRUE(v.Falta.contains(QString::fromLatin1(c.quer))) << c.nome << ": " << v.Falta.toStdString();
        // Where, how much is free there, and what to do.
        const qint64 livre = c.disco - c.banco;
        EXPECT_TRUE(v.Falta.contains(
            QStringLiteral("%1 has %2 MiB free").arg(disco.Caminho()).arg(double(livre) / double(MiB), 0, 'f', 1)))
            << c.nome << ": " << v.Falta.toStdString();
        EXPECT_TRUE(v.Falta.endsWith(QStringLiteral("Make room there and start the update again. Nothing was done.")))
            << c.nome;
    }
}

TEST(EspacoDisco, BancoQueNaoEArquivoAquiENotadoSemRecusar) {
    QTemporaryDir dir;
    const VerificacaoEspaco v =
        VerificaEspacoDisco(dir.filePath(QStringLiteral("LogExecucao_1.txt")), QStringLiteral("LOJA_ALIAS"));
    EXPECT_TRUE(v.Falta.isEmpty()) << v.Falta.toStdString();
    EXPECT_TRUE(v.Nota.contains(QStringLiteral("LOJA_ALIAS is not a file"))) << v.Nota.toStdString();
}

} // namespace
