// DecodificaSenha on any first line of senhabd.dat, and the writer's line
// read back.
//
// Input: one byte choosing how the rest becomes the line (the file's bytes
// decoded as the program decodes them, or raw UTF-16), then the line.
#include "Entrada.h"
#include "common/Erro.h"
#include "config/ArquivoTexto.h"
#include "config/Senha.h"

using namespace qv;
using namespace qv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    Entrada e(dados, tamanho);
    const std::uint8_t modo = e.Byte();
    QString linha;
    if (modo & 4) {
        linha = e.Texto(modo);
    } else {
        // As the start-up sequence gets it: the first line of the file.
        QByteArray bytes = e.Resto();
        const qsizetype fim = bytes.indexOf('\n');
        if (fim >= 0) bytes.truncate(fim);
        if (bytes.endsWith('\r')) bytes.chop(1);
        linha = DecodificaTexto(bytes);
    }

    QString aviso = QStringLiteral("not cleared");
    const QString senha = DecodificaSenha(linha, &aviso);
    EXIGE(senha == DecodificaSenha(linha)); // a pure function, with or without the notice
    EXIGE(senha.size() <= 40);
    for (const QChar c : senha) EXIGE(c.unicode() >= 33 && c.unicode() <= 126);
    // An empty password is always announced, a good one never.
    EXIGE(senha.isEmpty() != aviso.isEmpty());

    // The same characters, cut to what a password may hold, written by the
    // writer and read back.
    QString candidata;
    for (const QChar c : linha) {
        if (candidata.size() == 40) break;
        if (c.unicode() >= 33 && c.unicode() <= 126) candidata += c;
    }
    if (!candidata.isEmpty()) {
        const QString escrita = CodificaSenha(candidata);
        EXIGE(DecodificaSenha(escrita) == candidata);
    }
    // Anything else is refused by the writer rather than written wrongly.
    if (linha.isEmpty() || linha.size() > 40 || candidata != linha) {
        bool recusada = false;
        try {
            CodificaSenha(linha);
        } catch (const Erro &) {
            recusada = true;
        }
        EXIGE(recusada);
    }
    return 0;
}
