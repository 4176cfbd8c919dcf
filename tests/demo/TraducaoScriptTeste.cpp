// The whole update script as the translation writes it for the engines that
// cannot run here, compared with the reviewed texts kept beside this test
// (tests/demo/Atualizacao<engine>.sql). A change in the script or in the
// translation shows up as a diff of those files in review; after checking
// it, rewrite them with tests/demo/AtualizaTraducoes.sh <build directory>.
// The catalogue look-ups answer "nothing found" here, as they do without a
// database: drops by column are left out and SQL Server column changes keep
// only what the statement names.
#include "common/Motor.h"
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Motor {
    int codigo;
    const char *nome;
};

void PrintTo(const Motor &m, std::ostream *os) { *os << m.nome; }

class TraducaoScript : public testing::TestWithParam<Motor> {};

TEST_P(TraducaoScript, IgualATraducaoRevisada) {
    const Motor m = GetParam();
    QProcess p;
    p.start(QStringLiteral(QV_CLI), {QStringLiteral("traduz"), QStringLiteral("--motor"), QString::number(m.codigo),
                                     QStringLiteral(QV_FONTE "/scripts/Atualizacao.sql")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QStringList obtido = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));

    QFile f(QStringLiteral(QV_FONTE "/tests/demo/Atualizacao%1.sql").arg(QLatin1String(m.nome)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    const QStringList revisado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));

    // Name the first line that differs rather than dumping both texts.
    for (qsizetype i = 0; i < std::min(obtido.size(), revisado.size()); ++i)
        ASSERT_EQ(obtido[i], revisado[i]) << "line " << i + 1 << " of " << qPrintable(f.fileName());
    EXPECT_EQ(obtido.size(), revisado.size()) << qPrintable(f.fileName());
}

INSTANTIATE_TEST_SUITE_P(Motores, TraducaoScript,
                         testing::Values(Motor{qv::MotorOracle, "Oracle"}, Motor{qv::MotorDB2, "DB2"},
                                         Motor{qv::MotorSQLServer, "SQLServer"}),
                         [](const testing::TestParamInfo<Motor> &i) { return std::string(i.param.nome); });

} // namespace
