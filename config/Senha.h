#pragma once
// The scrambled password file senhabd.dat: one line whose last character
// gives the password's length and whose characters at fixed positions carry
// the password, scrambled. DecodificaSenha reads it; CodificaSenha writes a
// line it reads back (used by "quorvane-cli senha").
#include <QString>
#include <array>

namespace qv {

// The four tables of the scheme, exposed so tests can build damaged lines.
namespace TabelasSenha {
extern const QString AlfabetoComprimento;  // 40 distinct printable ASCII; index + 1 = length
extern const QString AlfabetoSimbolos;     // 94 distinct printable characters, accented letters among them
extern const std::array<int, 40> Posicoes; // distinct positions 1..254, ascending
extern const QString Saida;                // 95 characters: [0] '@', [1..94] each code 33..126 once
} // namespace TabelasSenha

// The password held in `linha` (the file's first line). A line too short for
// the positions its length character asks for gives "" and, when `aviso` is
// given, a message saying so; an empty password is announced the same way.
// Never reads past the end of the line. No message ever holds a password
// character.
QString DecodificaSenha(const QString &linha, QString *aviso = nullptr);

// A line that DecodificaSenha turns back into `senha`; the positions that
// carry nothing get random symbols. Raises Erro for an empty password, one
// longer than 40 characters or a character outside the codes 33..126.
QString CodificaSenha(const QString &senha);

} // namespace qv
