// Full disks on real runs: a log folder that fills during the run names the
// cause and keeps its lines whole; an embedded database whose disk has too
// little room is not touched at all, and one whose disk fills during the run
// stops it at the first statement it has no room for.
#include "Rodada.h"
#include "engine/EspacoDisco.h"
#include "tests/support/Arquivos.h"
#include "tests/support/Firebird.h"
#include "tests/support/Tmpfs.h"
#include <cerrno>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

// Writes to `caminho` until its disk is full.
void EncheDisco(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray bloco(64 * 1024, 'z');
    while (f.write(bloco) > 0) {
    }
}

TEST(DiscoCheio, PastaDoLogQueEncheDizACausa) {
    Tmpfs disco(MargemLog + (1 << 20));
    QV_EXIGE_TMPFS(disco);
    BancoFirebirdTemporario banco;
    Rodada r(banco.Caminho());
    QDir::setCurrent(disco.Caminho()); // the log goes to the current folder
    // The disk fills while the run pauses; the failure after it has a line to
    // write longer than what is left of the log's last page.
    r.sistema.aoDormir = [&] { EncheDisco(disco.Arquivo(QStringLiteral("enchimento"))); };
    const QString falha =
        QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE VALUES ('%1');").arg(QString(8000, QLatin1Char('v')));
    try {
        r.Roda({QStringLiteral("ESPERA;"), falha});
        ADD_FAILURE() << "the run went on without its log";
    } catch (const Erro &x) {
        const QString m = x.Mensagem();
        EXPECT_TRUE(m.startsWith(QStringLiteral("The log file LogExecucao_20261220140509042.txt cannot be written: ") +
                                 TextoDoSistema(ENOSPC) + QLatin1Char('.')))
            << x.what();
        EXPECT_FALSE(m.contains(QStringLiteral("Unknown error"))) << x.what();
    }
    EXPECT_EQ(r.sistema.pausas.size(), 1u);
    // What was written before stays, whole; the stop's cause follows when
    // the disk still takes that shorter line.
    const QStringList log = LinhasDoLog(disco.Arquivo(QStringLiteral("LogExecucao_20261220140509042.txt")));
    ASSERT_LE(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Base: ") + banco.Caminho())) << log[0].toStdString();
    if (log.size() == 2) {
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("Run stopped by an error working on statement 2")) &&
                    log[1].endsWith(TextoDoSistema(ENOSPC) +
                                    QStringLiteral(". The run stops here: make room on that disk, or free the folder, "
                                                   "and run the update again.")))
            << log[1].toStdString();
    }
}

TEST(DiscoCheio, BancoEmbutidoSemFolgaNaoComeca) {
    Tmpfs disco(MargemBanco / 2);
    QV_EXIGE_TMPFS(disco);
    const QString arquivo = disco.Arquivo(QStringLiteral("LOJA.FDB"));
    teste::Isql(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n").arg(arquivo));
    const qint64 tamanho = QFileInfo(arquivo).size();
    ASSERT_GT(tamanho, 0);

    ResultadoExecucao res;
    {
        Rodada r(arquivo);
        res = r.Roda({QStringLiteral("CREATE TABLE NAO_RODOU (ID INTEGER);")});
        EXPECT_EQ(res.Desfecho, DesfechoExecucao::SemEspaco);
        EXPECT_TRUE(res.CaminhoLog.isEmpty());
        EXPECT_TRUE(QDir(r.dir.path()).entryList({QStringLiteral("LogExecucao_*")}).isEmpty());
        ASSERT_EQ(r.aviso.caixas.size(), 1);
        const QString &texto = r.aviso.caixas[0].texto;
        EXPECT_EQ(r.aviso.caixas[0].tipo, QStringLiteral("erro"));
        EXPECT_TRUE(texto.startsWith(
            QStringLiteral("Too little free disk space to start the update.\n%1 has ").arg(disco.Caminho())))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("the run wants %1 MiB there")
                                       .arg(double(tamanho + MargemBanco) / double(1 << 20), 0, 'f', 1)))
            << texto.toStdString();
    }
    // The connection of the refused run is gone with it: the file can be read.
    const QString saida = teste::Isql(
        QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                       "'NAO_RODOU';\n")
            .arg(arquivo));
    EXPECT_TRUE(saida.simplified().endsWith(QStringLiteral(" 0"))) << saida.toStdString();
}

// A database whose disk fills in the middle of a run: the first statement it
// has no room for stops the run, after its log line; the statement after it
// does not run, and with room made again the database takes it.
TEST(DiscoCheio, BancoQueEncheNoMeioParaARodada) {
    Tmpfs disco(MargemBanco + (16 << 20));
    QV_EXIGE_TMPFS(disco);
    const QString arquivo = disco.Arquivo(QStringLiteral("LOJA.FDB"));
    teste::Isql(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n").arg(arquivo));
    const QString enchimento = disco.Arquivo(QStringLiteral("enchimento"));
    Rodada r(arquivo); // its log is in a folder of its own, off the full disk
    r.sistema.aoDormir = [&] { EncheDisco(enchimento); };
    try {
        r.Roda({QStringLiteral("CREATE TABLE GRANDE (C CHAR(1000));"), QStringLiteral("ESPERA;"),
                QStringLiteral("INSERT INTO GRANDE SELECT 'x' FROM RDB$FIELDS A, RDB$FIELDS B;"),
                QStringLiteral("CREATE TABLE DEPOIS (ID INTEGER);")});
        ADD_FAILURE() << "the run went on with its database out of room";
    } catch (const Erro &x) {
        EXPECT_TRUE(x.Mensagem().startsWith(
            QStringLiteral("The database ran out of room working on statement 3, line 3 (\"INSERT INTO GRANDE SELECT")))
            << x.what();
        EXPECT_TRUE(x.Mensagem().contains(TextoDoSistema(ENOSPC))) << x.what();
        EXPECT_TRUE(x.Mensagem().endsWith(QStringLiteral("finish it with the same update and --retoma (/RETOMA in "
                                                         "the window).")))
            << x.what();
    }
    const QStringList logs = QDir(r.dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    const QStringList log = LinhasDoLog(QDir(r.dir.path()).filePath(logs.first()));
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Comando: INSERT INTO GRANDE SELECT"))) << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("Run stopped: The database ran out of room working on statement 3")))
        << log[2].toStdString();

    r.banco.SQLConnection->Fecha();
    ASSERT_TRUE(QFile::remove(enchimento));
    const QString consulta = QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSELECT COUNT(*) FROM RDB$RELATIONS "
                                            "WHERE RDB$RELATION_NAME = 'DEPOIS';\n")
                                 .arg(arquivo);
    EXPECT_TRUE(teste::Isql(consulta).simplified().endsWith(QStringLiteral(" 0")));
    teste::Isql(
        QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nCREATE TABLE DEPOIS (ID INTEGER);\nCOMMIT;\n").arg(arquivo));
    EXPECT_TRUE(teste::Isql(consulta).simplified().endsWith(QStringLiteral(" 1")));
}

} // namespace
