// What the start-up sequence reads from outside: conexao.dat (through the
// same file reading the program uses: any bytes, UTF-8 or not) and the
// command-line arguments.
//
// Input: the bytes of conexao.dat; the same bytes, cut at NUL, are also the
// arguments of the command line.
#include "Entrada.h"
#include "common/Erro.h"
#include "config/ArquivoTexto.h"
#include "config/Inicio.h"
#include <QDir>
#include <QFile>
#include <unistd.h>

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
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
