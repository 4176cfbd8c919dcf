// What the start-up sequence reads from outside: conexao.dat (through the
// same file reading the program uses: any bytes, UTF-8 or not), the
// connection each engine's profile makes of it, and the command-line
// arguments.
//
// Input: the bytes of conexao.dat; its first line is also the password, and
// the same bytes, cut at NUL, are the arguments of the command line.
#include "Entrada.h"
#include "common/Erro.h"
#include "config/ArquivoTexto.h"
#include "config/Conexao.h"
#include "config/Inicio.h"
#include "platform/ConexaoQt.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace qv;
using namespace qv::fuzz;

namespace {

// One file per fuzzing process, in memory where the machine has it.
const QString &ArquivoTemporario() {
    static const QString caminho = [] {
        const QString pasta = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return pasta + QStringLiteral("/quorvane-fuzz-conexao-%1.dat").arg(getpid());
    }();
    return caminho;
}

void Grava(const QByteArray &bytes) {
    QFile f(ArquivoTemporario());
    EXIGE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXIGE(f.write(bytes) == bytes.size());
}

bool Comentario(const QString &linha) {
    qsizetype i = 0;
    while (i < linha.size() && linha[i].unicode() <= 32) ++i;
    return QStringView(linha).mid(i).startsWith(QLatin1String("//"));
}

// An ODBC connection string read back as a driver manager reads it: pairs
// "key=value;" where a value in braces may hold anything, "}}" standing for
// "}". FreeTDS reads it its own way: a braced value ends at the first "}"
// followed by ";" or by the end, and "}}" stays as it is. Empty when the text
// is not well formed.
std::optional<std::vector<std::pair<QString, QString>>> LeCadeiaOdbc(const QString &s, bool freeTds) {
    std::vector<std::pair<QString, QString>> pares;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype igual = s.indexOf(QLatin1Char('='), i);
        if (igual < 0) return std::nullopt;
        const QString chave = s.mid(i, igual - i);
        QString valor;
        i = igual + 1;
        if (i < s.size() && s[i] == QLatin1Char('{')) {
            for (++i;; ++i) {
                if (i >= s.size()) return std::nullopt;
                if (s[i] == QLatin1Char('}') && freeTds) {
                    if (i + 1 == s.size() || s[i + 1] == QLatin1Char(';')) {
                        ++i;
                        break;
                    }
                } else if (s[i] == QLatin1Char('}')) {
                    if (i + 1 < s.size() && s[i + 1] == QLatin1Char('}')) {
                        valor += QLatin1Char('}');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                valor += s[i];
            }
            if (i < s.size() && s[i] != QLatin1Char(';')) return std::nullopt;
        } else {
            qsizetype fim = s.indexOf(QLatin1Char(';'), i);
            if (fim < 0) fim = s.size();
            valor = s.mid(i, fim - i);
            i = fim;
        }
        pares.emplace_back(chave, valor);
        if (i < s.size()) ++i; // the ";"
    }
    return pares;
}

// Every profile of every engine carries exactly the location, user and
// password it was given: a value from conexao.dat or senhabd.dat can never
// add or replace a key of the connection string.
void VerificaPerfis(EstadoExecucao estado, int motor) {
    static const Configuracoes cfg = [] {
        Configuracoes c;
        c.SenhaPadraoBanco = QStringLiteral("padrao");
        c.SenhaAdministradorFirebird = QStringLiteral("adm");
        c.SenhaAdministradorFirebirdAlternativa = QStringLiteral("alt");
        return c;
    }();
    static ConexaoQt conexao;
    estado.BancoDados = motor;
    {
        const QString fornecedor = motor == MotorOracle      ? DriverOracleFornecedor
                                   : motor == MotorSQLServer ? DriverSQLServerFornecedor
                                                             : QString();
        for (const QString &driver : {fornecedor, QString()}) {
            const PerfilConexao perfil = PerfilDoMotor(estado, cfg, driver);
            // The native SQL Server profile goes to FreeTDS, which cannot
            // read a value holding "};": such a value is refused.
            const bool freeTds = perfil.NomeDriver == QLatin1String("MSSQL");
            bool ilegivel = false;
            for (const char *nome : {"HostName", "DataBase", "User_Name", "Password"})
                ilegivel = ilegivel || perfil.Parametro(QLatin1String(nome)).contains(QLatin1String("};"));
            ConexaoQt::Mapeamento m;
            try {
                m = conexao.Mapeia(perfil);
            } catch (const Erro &) {
                EXIGE(freeTds && ilegivel);
                continue;
            }
            EXIGE(!(freeTds && ilegivel));
            if (m.DriverQt != QLatin1String("QODBC")) continue;
            const auto pares = LeCadeiaOdbc(m.NomeBanco, freeTds);
            EXIGE(pares.has_value());
            QStringList chaves;
            for (const auto &[k, v] : *pares) chaves << k.toUpper();
            chaves.sort();
            EXIGE(chaves.removeDuplicates() == 0);
            for (const auto &[k, v] : *pares) {
                const QString K = k.toUpper();
                if (K == QLatin1String("PWD")) EXIGE(v == estado.SenhadoBanco);
                if (K == QLatin1String("UID")) EXIGE(v == perfil.Parametro(QStringLiteral("User_Name")));
                if (K == QLatin1String("DATABASE") || K == QLatin1String("DBQ"))
                    EXIGE(v == perfil.Parametro(QStringLiteral("DataBase")));
                if (K == QLatin1String("SERVER")) EXIGE(v == perfil.Parametro(QStringLiteral("HostName")));
            }
            EXIGE(chaves.contains(QLatin1String("PWD")) && chaves.contains(QLatin1String("UID")));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Driver plug-ins are looked up through the application object.
    static QCoreApplication app(*argc, *argv);
    std::atexit([] { QFile::remove(ArquivoTemporario()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    const QByteArray bytes(reinterpret_cast<const char *>(dados), qsizetype(tamanho));

    const QString texto = DecodificaTexto(bytes);
    EXIGE(texto.size() <= bytes.size());
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) EXIGE(texto == QString::fromLatin1(bytes));

    Grava(bytes);
    QStringList linhas;
    QString primeira;
    try {
        linhas = LeLinhasArquivo(ArquivoTemporario());
        primeira = LePrimeiraLinha(ArquivoTemporario());
    } catch (const Erro &) {
        EXIGE(!"a readable file was refused");
    }
    for (const QString &l : linhas) EXIGE(!l.contains(QLatin1Char('\n')));
    EXIGE(!primeira.contains(QLatin1Char('\n')));
    if (linhas.isEmpty()) EXIGE(primeira.isEmpty());

    EstadoExecucao estado;
    estado.BancoDados = 7; // no engine: shows whether a line set one
    estado.sPvUsuarioOracle = QStringLiteral("QRX");
    estado.UsuarioPadraoFirebird = true;
    const QString diretorio = AplicaConexaoDat(estado, linhas);
    bool temMotor = false;
    for (const QString &l : linhas) temMotor = temMotor || (!Comentario(l) && l.contains(QLatin1String("BANCODADOS")));
    EXIGE(temMotor ? estado.BancoDados >= 0 && estado.BancoDados <= 3 : estado.BancoDados == 7);
    EXIGE(diretorio.size() <= 200);
    EXIGE(estado.sPvUsuarioOracle.size() <= 100 || estado.sPvUsuarioOracle == QLatin1String("QRX"));
    const QString senha = CaminhoArquivoSenha(diretorio);
    EXIGE(senha.startsWith(diretorio) && senha.endsWith(NomeArquivoSenha));
    EXIGE(senha.size() == diretorio.size() + NomeArquivoSenha.size() ||
          senha.size() == diretorio.size() + NomeArquivoSenha.size() + 1);

    estado.SenhadoBanco = primeira;
    // The first byte picks the engine, so every engine's profile is explored.
    VerificaPerfis(estado, bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]) % 4);

    const QStringList argumentos = texto.split(QChar(u'\0'));
    const LinhaComando linha = LeLinhaComando(argumentos);
    EXIGE(linha.DiretorioConfiguracao.isEmpty() || linha.DiretorioConfiguracao.endsWith(QLatin1Char('/')));
    // Wider than the rule (Unicode case folding), so these only say that a
    // switch nobody wrote sets nothing.
    bool temDir = false, temExe = false;
    for (const QString &a : argumentos) {
        temDir = temDir || a.contains(QLatin1String("/DIR"), Qt::CaseInsensitive);
        temExe = temExe || a.contains(QLatin1String("/EXE"), Qt::CaseInsensitive);
    }
    if (!temDir) EXIGE(linha.DiretorioConfiguracao.isEmpty());
    if (!temExe) EXIGE(linha.ModoExecucao.isEmpty());
    return 0;
}
