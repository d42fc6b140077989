#!/usr/bin/env python3
"""Writes the layouts of the form and draft of return 390 of the design
years 2004 to 2008 (install/VIRADI/MODELOS/MODELO390/MODELO390.MAQ) and 2009
(MODELO390_9/MODELO390_9.MAQ): the pages 1, 2, 3, 4A, 4B, 5 and 6 of each
form, a grid of their boxes with their numbers in the names the draft fills
("EtiTexto<n>", "EtiFecha<n>", "EtiNumero<n>", "EtiImporte<n>") and over
which the window places its controls, and the company header of each page.
Run it again after changing the lists below."""
import os

AZUL = "#1f4e79"


def rango(a, b):
    return list(range(a, b + 1))


def A(*rangos):
    return [("A", n) for r in rangos for n in r]


def T(*rangos):
    return [("T", n) for r in rangos for n in r]


def N(*rangos):
    return [("N", n) for r in rangos for n in r]


def F(*rangos):
    return [("F", n) for r in rangos for n in r]


class Maqueta:
    def __init__(self, diseno, marcas, rotulos):
        self.lineas = []
        self.diseno = diseno
        self.marcas = marcas
        self.rotulos = rotulos

    def o(self, s):
        self.lineas.append(s)

    def cabecera(self, pagina, titulo, nif, nombre):
        o = self.o
        o(f"pagina {pagina} 210 297")
        o("jpeg Fondo 0 0 210 297")
        o("rectangulo - 10.0 8.0 190.0 22.0 grosor=0.4")
        o(f"rotulo - 12.0 9.0 40.0 6.0 puntos=11 negrita color={AZUL} | Agencia Tributaria")
        o("rotulo - 55.0 10.0 110.0 5.0 puntos=8 negrita alinear=centro | Impuesto sobre el Valor Añadido")
        o(f"rotulo - 55.0 15.0 110.0 5.0 puntos=8 negrita alinear=centro | Declaración-resumen anual. {titulo}")
        o("rotulo - 168.0 9.0 30.0 5.0 puntos=8 alinear=centro | Modelo")
        o(f"rotulo - 168.0 13.0 30.0 10.0 puntos=20 negrita alinear=centro color={AZUL} | 390")
        o(f"rotulo - 168.0 24.0 30.0 5.0 puntos=6.5 alinear=centro | {self.diseno}")
        o("texto EtiBorrador 150.0 1.0 50.0 7.0 puntos=14 negrita alinear=derecha color=#c00000")
        o("rotulo - 12.0 32.0 10.0 6.0 puntos=7.5 | NIF")
        o("rectangulo - 22.0 32.0 35.0 6.0 relleno=#f7f7f7")
        o(f"texto Eti{nif} 23.0 32.0 33.0 6.0 puntos=9 negrita")
        o("rotulo - 60.0 32.0 22.0 6.0 puntos=7 | Apellidos y nombre")
        o("rectangulo - 82.0 32.0 116.0 6.0 relleno=#f7f7f7")
        o(f"texto Eti{nombre} 83.0 32.0 114.0 6.0 puntos=9 negrita")

    def campo(self, nombre, titulo, x, y, ancho):
        self.o(f"rotulo - {x:.1f} {y - 3.0:.1f} {ancho:.1f} 3.0 puntos=5 | {titulo}")
        self.o(f"rectangulo - {x:.1f} {y:.1f} {ancho + 0.5:.1f} 6.0 relleno=#f7f7f7 grosor=0.2")
        self.o(f"texto Eti{nombre} {x + 1:.1f} {y:.1f} {ancho - 1.5:.1f} 6.0 puntos=7.5")

    def rejilla(self, items, y0, columnas):
        """The boxes in rows of `columnas`: (kind, n) items."""
        ancho = 190.0 / columnas
        alto = 8.0
        for i, (tipo, n) in enumerate(items):
            x = 10.0 + (i % columnas) * ancho
            y = y0 + (i // columnas) * alto
            nombre = {"T": "EtiTexto", "F": "EtiFecha", "N": "EtiNumero", "A": "EtiImporte"}[tipo] + str(n)
            etiqueta = {"T": f"T{n}", "F": f"F{n}", "N": f"N{n}", "A": f"[{n}]"}[tipo]
            texto = self.rotulos.get(n) if tipo == "T" else None
            if texto:
                self.o(f"rotulo - {x:.1f} {y - 3.0:.1f} {ancho - 2:.1f} 3.0 puntos=5 | {texto}")
            self.o(f"rotulo - {x:.1f} {y:.1f} 9.0 6.0 puntos=6 color={AZUL} | {etiqueta}")
            if tipo == "T" and n in self.marcas:
                self.o(f"rectangulo - {x + 10:.1f} {y + 0.5:.1f} 5.0 5.0 relleno=#f7f7f7 grosor=0.2")
                self.o(f"texto {nombre} {x + 10:.1f} {y:.1f} 5.0 6.0 puntos=9 negrita alinear=centro")
            else:
                self.o(f"rectangulo - {x + 10:.1f} {y:.1f} {ancho - 12:.1f} 6.0 relleno=#f7f7f7 grosor=0.2")
                alinear = "" if tipo == "T" else " alinear=derecha"
                self.o(f"texto {nombre} {x + 11:.1f} {y:.1f} {ancho - 14:.1f} 6.0 puntos=7.5{alinear}")

    def primera(self, textos):
        o = self.o
        self.cabecera("Pagina1", "Identificación", "Nif", "Nombre")
        o("rotulo - 158.0 43.0 8.0 5.0 puntos=6 | NIF")
        o("texto EtiNIFBis 165.0 42.5 33.0 6.0 puntos=8")
        o("rotulo - 12.0 39.0 20.0 6.0 puntos=7.5 | Ejercicio")
        o("rectangulo - 30.0 39.0 14.0 6.0 relleno=#f7f7f7")
        o("texto EtiEjercicio 31.0 39.0 12.0 6.0 puntos=9 negrita alinear=centro")
        self.campo("Telefono", "Teléfono", 50.0, 42.0, 40.0)
        self.campo("PoblacionJuridicas", "Población (personas jurídicas)", 95.0, 42.0, 60.0)
        fisicas = ["NIFFisicas", "NombreFisicas", "TipoViaFisicas", "DireccionFisicas", "NumeroFisicas",
                   "EscaleraFisicas", "PisoFisicas", "PuertaFisicas", "TelefonoFisicas", "PoblacionFisicas",
                   "ProvinciaFisicas", "PostalFisicas"]
        for i, f in enumerate(fisicas):
            self.campo(f, f[:-7], 10.0 + (i % 4) * 47.5, 54.0 + (i // 4) * 8.0, 45.0)
        self.rejilla(textos, 84.0, 3)
        o("rotulo - 12.0 270.0 30.0 6.0 puntos=7.5 | Fecha")
        o("rectangulo - 30.0 270.0 80.0 6.0 relleno=#f7f7f7")
        o("texto EtiFechaLarga 31.0 270.0 78.0 6.0 puntos=8")

    def pagina(self, sufijo, titulo, items, columnas=4):
        nif = "NifPagina2" if sufijo == "2" else f"NIFPagina{sufijo.lower() if sufijo[-1] in 'AB' else sufijo}"
        self.cabecera(f"Pagina{sufijo}", titulo, nif, f"NombrePagina{sufijo.lower() if sufijo[-1] in 'AB' else sufijo}")
        self.rejilla(items, 44.0, columnas)

    def escribir(self, proyecto, comentario):
        destino = os.path.join(os.path.dirname(__file__), "..", "..", "install", "VIRADI", "MODELOS", proyecto,
                               proyecto + ".MAQ")
        cabeza = [f"# {linea}" for linea in comentario] + ["informe Modelo390"]
        with open(destino, "w", encoding="utf-8") as f:
            f.write("\n".join(cabeza + self.lineas) + "\n")


ROTULOS = {
    1: "Inscrito en el registro", 2: "Declaración sustitutiva", 3: "Número de la declaración anterior",
    4: "Actividad principal", 10: "Clave actividad principal", 16: "Epígrafe actividad principal",
    22: "Operaciones con terceras personas", 23: "NIF declaración conjunta", 24: "Nombre declaración conjunta",
    25: "Representante 1", 26: "NIF representante 1", 27: "Notaría 1",
    28: "Representante 2", 29: "NIF representante 2", 30: "Notaría 2",
    31: "Representante 3", 32: "NIF representante 3", 33: "Notaría 3",
    82: "Art. 6.5: Sí", 83: "Art. 6.5: No", 84: "NIF entidad dominante", 85: "Régimen de grupos",
    86: "Dominante", 87: "Dependiente", 88: "Número de grupo", 89: "Última autoliquidación: Sí", 90: "No",
}
for k in range(5, 10):
    ROTULOS[k] = f"Otra actividad {k - 4}"
for k in range(11, 16):
    ROTULOS[k] = f"Clave otra actividad {k - 10}"
for k in range(17, 22):
    ROTULOS[k] = f"Epígrafe otra actividad {k - 16}"
MARCAS = {1, 2, 22, 82, 83, 85, 86, 87, 89, 90}

# --- 2004 to 2008 ---------------------------------------------------------------------
m = Maqueta("Diseño 2004 a 2008", MARCAS, ROTULOS)
m.primera(T(rango(1, 33), rango(82, 88)) + F(rango(1, 3)))
m.pagina("2", "Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), [450], rango(500, 505)))
m.pagina("3", "Régimen general: IVA deducible", A(rango(48, 65), rango(512, 513), rango(520, 522)))
m.pagina("4A", "Régimen simplificado (1)", T(rango(73, 74)) + N(rango(6, 23)) + A(rango(533, 558)))
m.pagina("4B", "Régimen simplificado (2)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(559, 604)))
m.pagina("5", "Resultado de las liquidaciones y volumen de operaciones",
         N(rango(1, 5)) + A(rango(84, 86), rango(92, 113), [523, 605]))
m.pagina("6", "Prorratas", T(rango(46, 72)) + N(rango(47, 55)) + A(rango(115, 116), rango(517, 519), rango(524, 532),
                                                                  rango(606, 609)))
m.escribir("MODELO390", [
    "Layout of the draft Modelo390 (project MODELO390): the pages of the return",
    "390 for 2004 to 2008, drawn over 390_1.JPG .. 390_6.JPG when they are",
    "installed; otherwise the frames and box numbers below are the form. The",
    "window of the return places its controls over the same boxes. Written by",
    "scripts/maquetas/modelo390_antiguo.py."])

# --- 2009 -------------------------------------------------------------------------------
m = Maqueta("Diseño 2009", MARCAS, {**ROTULOS, 1: "Inscrito en el registro de devolución mensual"})
m.primera(T(rango(1, 33), rango(82, 90)) + F(rango(1, 3)))
m.pagina("2", "Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), [450], rango(500, 505)))
m.pagina("3", "Régimen general: IVA deducible", A(rango(190, 225), rango(506, 521), rango(48, 65), [522]))
m.pagina("4A", "Régimen simplificado (1)", T(rango(73, 74)) + N(rango(6, 23)) + A([533, 304], rango(535, 558)))
m.pagina("4B", "Régimen simplificado (2)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(559, 604)))
m.pagina("5", "Resultado de las liquidaciones y volumen de operaciones",
         N(rango(1, 5)) + A(rango(84, 86), rango(92, 108), [110, 112], rango(227, 228), [524, 605]))
m.pagina("6", "Operaciones específicas y prorratas",
         T(rango(46, 50), rango(55, 59), rango(64, 68)) + N(rango(47, 51))
         + A([109, 111, 113], rango(115, 116), rango(230, 232), [523], rango(527, 529), [534], rango(606, 609)))
m.escribir("MODELO390_9", [
    "Layout of the draft Modelo390 (project MODELO390_9): the pages of the",
    "return 390 for 2009, drawn over P390_1.JPG .. P390_6.JPG when they are",
    "installed; otherwise the frames and box numbers below are the form. The",
    "window of the return places its controls over the same boxes. Written by",
    "scripts/maquetas/modelo390_antiguo.py."])
