#!/usr/bin/env python3
"""Draws the window's pictures and writes them as PNG beside this script.

Executar.png and Fechar.png are 32x16 pictures in 16 colours holding two
16x16 images side by side, the normal one and the greyed one the button shows
when disabled; olive fills what the window draws transparent. Icon_1.png is the
54x64 application icon in 32-bit colour. Run it again after changing a drawing
and commit the pictures; the build only embeds them.
"""
import os
import struct
import zlib

# The sixteen colours of the classic palette; index 3 (olive) is the
# transparent one.
PALETA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
OLIVA, PRETO, CINZA, BRANCO = 3, 0, 8, 15
CORES = {'.': OLIVA, 'k': PRETO, 'y': 11, 'o': 1, 'm': 1, 'w': BRANCO,
         's': 7, 'g': CINZA, 'b': 12, 'n': 4}

RAIO = """
................
........kkkkkk..
.......kyyyyk...
......kyyyyk....
.....kyyyyk.....
....kyyyyk......
...kyyyyykkkkk..
..kyyyyyyyyyk...
..kkkkkkyyyk....
.......kyyk.....
......kyyk......
.....kyyk.......
....kyyk........
...kyk..........
..kk............
................
"""

PORTA = """
................
.....kkkkkkkkkk.
.kk..kwwwwwwwwk.
.kmkkkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmymkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmmmkwwwwwwwwk.
.kmmkkkkkkkkkkk.
.kmk............
.kk.............
"""


def desenho(arte):
    linhas = [l for l in arte.strip('\n').split('\n')]
    assert len(linhas) == 16 and all(len(l) == 16 for l in linhas), arte
    return [[CORES[c] for c in l] for l in linhas]


def acinzentado(img):
    """The disabled look: the shape in grey with a white shadow one pixel
    down and to the right, as the platform draws greyed glyphs."""
    saida = [[OLIVA] * 16 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            if img[y][x] != OLIVA and x + 1 < 16 and y + 1 < 16:
                saida[y + 1][x + 1] = BRANCO
    for y in range(16):
        for x in range(16):
            if img[y][x] != OLIVA:
                saida[y][x] = CINZA if img[y][x] != BRANCO else OLIVA
    return saida


def bloco(tipo, dados):
    return struct.pack('>I', len(dados)) + tipo + dados + struct.pack('>I', zlib.crc32(tipo + dados) & 0xffffffff)


def png_paleta(caminho, linhas):
    altura, largura = len(linhas), len(linhas[0])
    # 4 bits per pixel, two pixels a byte.
    cru = b''
    for l in linhas:
        cru += b'\0' + bytes((l[i] << 4) | l[i + 1] for i in range(0, largura, 2))
    plte = b''.join(bytes(c) for c in PALETA)
    with open(caminho, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(bloco(b'IHDR', struct.pack('>IIBBBBB', largura, altura, 4, 3, 0, 0, 0)))
        f.write(bloco(b'PLTE', plte))
        f.write(bloco(b'IDAT', zlib.compress(cru, 9)))
        f.write(bloco(b'IEND', b''))


def png_rgba(caminho, pixels, largura, altura):
    cru = b''.join(b'\0' + bytes(v for p in pixels[y * largura:(y + 1) * largura] for v in p)
                   for y in range(altura))
    with open(caminho, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(bloco(b'IHDR', struct.pack('>IIBBBBB', largura, altura, 8, 6, 0, 0, 0)))
        f.write(bloco(b'IDAT', zlib.compress(cru, 9)))
        f.write(bloco(b'IEND', b''))


def botao(caminho, arte):
    normal = desenho(arte)
    cinza = acinzentado(normal)
    png_paleta(caminho, [normal[y] + cinza[y] for y in range(16)])


def icone(caminho):
    """A database drum with a green arrow pointing up: the database being
    brought up to a new level."""
    L, A, N = 54, 64, 4  # N x N samples per pixel

    def elipse(x, y, cx, cy, rx, ry):
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0

    def cor(x, y):
        # arrow on top of the drum
        if 30 <= y <= 62 and 36 <= x <= 46:
            return (20, 140, 40)
        if 14 <= y < 30 and abs(x - 41) <= (y - 14) * 0.7 + 0.5:
            return (20, 140, 40)
        cx, rx, ry = 24, 20, 6
        for topo in (14, 28, 42):
            if elipse(x, y, cx, topo, rx, ry) and topo == 14:
                return (120, 170, 235)
        if cx - rx <= x <= cx + rx and 14 <= y <= 52:
            faixa = any(abs(y - (t + ry * (1 - ((x - cx) / rx) ** 2) ** 0.5)) < 1.2 for t in (28, 42))
            brilho = 1.0 - abs(x - (cx - 6)) / (2.2 * rx)
            base = (30, 80, 170) if not faixa else (15, 40, 110)
            return tuple(min(255, int(c * (0.7 + 0.6 * brilho))) for c in base)
        if elipse(x, y, cx, 52, rx, ry):
            return (30, 70, 150)
        return None

    pixels = []
    for py in range(A):
        for px in range(L):
            soma = [0, 0, 0]
            cobertos = 0
            for sy in range(N):
                for sx in range(N):
                    c = cor(px + (sx + 0.5) / N, py + (sy + 0.5) / N)
                    if c:
                        cobertos += 1
                        soma = [s + v for s, v in zip(soma, c)]
            if cobertos:
                pixels.append(tuple(s // cobertos for s in soma) + (255 * cobertos // (N * N),))
            else:
                pixels.append((0, 0, 0, 0))
    png_rgba(caminho, pixels, L, A)


if __name__ == '__main__':
    aqui = os.path.dirname(os.path.abspath(__file__))
    botao(os.path.join(aqui, 'Executar.png'), RAIO)
    botao(os.path.join(aqui, 'Fechar.png'), PORTA)
    icone(os.path.join(aqui, 'Icon_1.png'))
