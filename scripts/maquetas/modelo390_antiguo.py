#!/usr/bin/env python3
"""Writes the layouts of the form and draft of return 390 of the design
years 2004 to 2008 (install/VIRADI/MODELOS/MODELO390/MODELO390.MAQ) and 2009
(MODELO390_9/MODELO390_9.MAQ): the pages 1, 2, 3, 4A, 4B, 5 and 6 of each
form, a grid of their boxes with their numbers in the names the draft fills
("EtiTexto<n>", "EtiFecha<n>", "EtiNumero<n>", "EtiImporte<n>") and over
which the window places its controls, and the company header of each page.
Run it again after changing the lists below."""
import formulario390
import rotulos390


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


# --- Captions of the boxes of each design (short forms of the form's rows) ----------
def rotulos_diseno(d2009):
    R = {}

    def par(base, cuota, texto):
        R[("A", base)] = f"{texto}: base"
        R[("A", cuota)] = f"{texto}: cuota"

    for texto, primera in (("Régimen ordinario", 1), ("Operaciones intragrupo", 500), ("Bienes usados", 7),
                           ("Adq. intracomunitarias de bienes", 21)):
        for k, tipo in enumerate(("4 %", "7 %", "16 %")):
            par(primera + 2 * k, primera + 2 * k + 1, f"{texto} {tipo}")
    par(13, 14, "Agencias de viajes 16 %")
    par(27, 28, "Inversión del sujeto pasivo")
    par(29, 30, "Modificación de bases y cuotas")
    par(31, 32, "Modificación de bases y cuotas (concurso)")
    par(33, 34, "Total bases y cuotas del IVA")
    for k, tipo in enumerate(("0,5 %", "1 %", "4 %", "1,75 %")):
        par(35 + 2 * k, 36 + 2 * k, f"Recargo de equivalencia {tipo}")
    par(43, 44, "Modificación de recargo")
    par(45, 46, "Modificación de recargo (concurso)")
    R[("A", 47)] = "Total cuotas devengadas"
    R[("A", 450)] = "Otras operaciones del régimen general"
    grupos = [("Interiores corrientes", 190, (48, 49)), ("Intragrupo corrientes", 506, (512, 513)),
              ("Interiores bienes de inversión", 196, (50, 51)), ("Intragrupo bienes de inversión", 514, (520, 521)),
              ("Importaciones corrientes", 202, (52, 53)), ("Importaciones bienes de inversión", 208, (54, 55)),
              ("Adq. intracomunitarias corrientes", 214, (56, 57)), ("Adq. intracomunitarias inversión", 220, (58, 59))]
    for texto, primera, (tb, tc) in grupos:
        if d2009:
            for k, tipo in enumerate(("4 %", "7 %", "16 %")):
                R[("A", primera + 2 * k)] = f"{texto} {tipo}: base"
                R[("A", primera + 2 * k + 1)] = f"{texto} {tipo}: cuota deducible"
            R[("A", tb)] = f"{texto}: total bases"
            R[("A", tc)] = f"{texto}: total cuotas"
        else:
            R[("A", tb)] = f"{texto}: base"
            R[("A", tc)] = f"{texto}: cuota deducible"
    R.update({("A", 60): "Compensaciones régimen especial de agricultura, ganadería y pesca: base",
              ("A", 61): "Compensaciones régimen especial de agricultura, ganadería y pesca: cuota deducible",
              ("A", 62): "Rectificación de deducciones", ("A", 63): "Regularización de bienes de inversión",
              ("A", 522): "Regularización por prorrata definitiva",
              ("A", 64): "Suma de deducciones", ("A", 65): "Resultado régimen general ( [47] - [64] )"})
    for k in range(4):
        primera = 533 + 13 * k
        modulos = list(range(primera, primera + 7))
        if d2009 and k == 0:
            modulos[1] = 304
        for m in range(7):
            R[("N", 6 + 7 * k + (2 * k if k >= 2 else 0) + m)] = f"Actividad {k + 1}, módulo {m + 1}: unidades"
            R[("A", modulos[m])] = f"Actividad {k + 1}, módulo {m + 1}: cuota"
        R[("T", 73 + k)] = f"Actividad {k + 1}: epígrafe"
        for desplazamiento, texto in ((7, "cuota devengada"), (8, "cuota soportada"), (9, "resultado"),
                                      (10, "cuotas soportadas en otros países"), (11, "cuota mínima"),
                                      (12, "cuota de la actividad")):
            R[("A", primera + desplazamiento)] = f"Actividad {k + 1}: {texto}"
        indice, porcentaje = [(20, 21), (22, 23), (31, 32), (40, 41)][k]
        R[("N", indice)] = f"Actividad {k + 1}: índice corrector"
        R[("N", porcentaje)] = f"Actividad {k + 1}: porcentaje de cuota mínima"
    rotulos390.simplificado(R, 585)
    rotulos390.resultados(R, 605)
    if not d2009:
        R[("A", 96)] = "Total devoluciones a exportadores"
    R.update({("A", 111): "Operaciones sujetas", ("A", 113): "Entregas interiores"})
    if d2009:
        rotulos390.prorratas(R, [(115, 116), (527, 528), (529, 606), (607, 608), (609, 534)])
    else:
        rotulos390.prorratas(R, [(115, 116), (517, 518), (519, 606), (607, 608), (609, 524), (525, 526), (527, 528),
                                 (529, 530), (531, 532)])
    rotulos390.representantes(R)
    return R


class Maqueta:
    def __init__(self, diseno, marcas, rotulos, casillas):
        self.f = formulario390.Formulario(diseno, "Modelo390")
        self.o = self.f.o
        self.diseno = diseno
        self.marcas = marcas
        # The captions of page 1 (texts by number, dates by kind and number)
        # and of the other boxes, keyed by (kind, number).
        self.casillas = {**rotulos390.orden_primera(rotulos), **casillas}

    def cabecera(self, pagina, titulo, nif, nombre):
        o = self.o
        self.f.cabecera(pagina, titulo, "", borrador=True)
        self.f.identificacion(f"Eti{nif}", f"Eti{nombre}")
        # The draft writes its own labels in the same places (the window's
        # stay empty in the draft, the draft's on the screen).
        o(f"texto {'EtiNIF1' if pagina == 'Pagina1' else 'EtiNIF'} 23.0 32.0 33.0 6.0 puntos=9 negrita")
        if nombre != "Nombre":
            o("texto EtiNombre 87.0 32.0 110.0 6.0 puntos=9 negrita")

    def campo(self, nombre, titulo, x, y, ancho):
        self.f.rotulo(x, y - 3.0, ancho, 3.0, 5, titulo)
        self.o(f"rectangulo - {x:.1f} {y:.1f} {ancho + 0.5:.1f} 6.0 relleno=#f7f7f7 grosor=0.2")
        self.o(f"texto Eti{nombre} {x + 1:.1f} {y:.1f} {ancho - 1.5:.1f} 6.0 puntos=7.5")

    def primera(self, textos):
        o = self.o
        self.cabecera("Pagina1", "Identificación", "Nif", "Nombre")
        o("rotulo - 158.0 43.0 8.0 5.0 puntos=6 | NIF")
        o("rectangulo - 164.5 42.5 34.0 6.0 relleno=#f7f7f7 grosor=0.2")
        o("texto EtiNIFBis 165.0 42.5 33.0 6.0 puntos=8")
        o("texto EtiNIF2 165.0 42.5 33.0 6.0 puntos=8")
        o("rotulo - 12.0 39.0 20.0 6.0 puntos=7.5 | Ejercicio")
        o("rectangulo - 30.0 39.0 14.0 6.0 relleno=#f7f7f7")
        o("texto EtiEjercicio 31.0 39.0 12.0 6.0 puntos=9 negrita alinear=centro")
        self.campo("Telefono", "Teléfono", 50.0, 42.0, 40.0)
        self.campo("PoblacionJuridicas", "Población (personas jurídicas)", 95.0, 42.0, 60.0)
        o("texto EtiPoblacion 96.0 42.0 58.5 6.0 puntos=7.5")
        self.f.representante(54.0)
        formulario390.disponer(self.f, 80.0, textos, self.casillas, rotulos390.PRIMERA, self.marcas, columnas=3, fin=278.0)
        o("rotulo - 12.0 281.0 30.0 6.0 puntos=7.5 | Fecha")
        o("rectangulo - 30.0 281.0 80.0 6.0 relleno=#f7f7f7")
        o("texto EtiFechaLarga 31.0 281.0 78.0 6.0 puntos=8")
        o("texto EtiFecha 31.0 281.0 78.0 6.0 puntos=8")

    def importe(self, nombre, titulo, y):
        """An amount of the draft alone, below the page's sections."""
        self.f.rotulo(10.0, y, 40.0, 6.0, 7.5, titulo)
        self.o(f"rectangulo - 50.0 {y:.1f} 40.0 6.0 relleno=#f7f7f7")
        self.o(f"texto {nombre} 51.0 {y:.1f} 38.0 6.0 puntos=7.5 alinear=derecha")

    def pagina(self, sufijo, titulo, items, secciones, fin=290.0):
        nif = "NifPagina2" if sufijo == "2" else f"NIFPagina{sufijo.lower() if sufijo[-1] in 'AB' else sufijo}"
        self.cabecera(f"Pagina{sufijo}", titulo, nif, f"NombrePagina{sufijo.lower() if sufijo[-1] in 'AB' else sufijo}")
        formulario390.disponer(self.f, 41.0, items, self.casillas, secciones, self.marcas, fin=fin)

    def escribir(self, proyecto, comentario):
        self.f.escribir(proyecto, comentario)


ROTULOS = {
    1: "Registro de exportadores", 2: "Declaración sustitutiva",
    3: "Número identificativo de la declaración anterior",
    4: "Actividad principal", 10: "Clave actividad principal", 16: "Epígrafe actividad principal",
    22: "Operaciones con terceras personas", 23: "NIF declaración conjunta", 24: "Nombre declaración conjunta",
    25: "Representante 1", 26: "NIF representante 1", 27: "Notaría 1",
    28: "Representante 2", 29: "NIF representante 2", 30: "Notaría 2",
    31: "Representante 3", 32: "NIF representante 3", 33: "Notaría 3",
    82: "Art. 6.5: Sí", 83: "Art. 6.5: No", 84: "NIF entidad dominante", 85: "Régimen de grupos",
    86: "Dominante", 87: "Dependiente", 88: "Número de grupo", 89: "Última autoliquidación: Sí",
    90: "Última autoliquidación: No",
}
for k in range(5, 10):
    ROTULOS[k] = f"Otra actividad {k - 4}"
for k in range(11, 16):
    ROTULOS[k] = f"Clave otra actividad {k - 10}"
for k in range(17, 22):
    ROTULOS[k] = f"Epígrafe otra actividad {k - 16}"
MARCAS = {1, 2, 22, 82, 83, 85, 86, 87, 89, 90}

# --- 2004 to 2008 ---------------------------------------------------------------------
m = Maqueta("Diseño 2004 a 2008", MARCAS, ROTULOS, rotulos_diseno(False))
m.primera(T(rango(1, 33), rango(82, 88)) + F(rango(1, 3)))
m.pagina("2", "Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), [450], rango(500, 505)), rotulos390.DEVENGADO)
m.pagina("3", "Régimen general: IVA deducible", A(rango(48, 65), rango(512, 513), rango(520, 522)), rotulos390.DEDUCIBLE)
m.pagina("4A", "Régimen simplificado (1)", T(rango(73, 74)) + N(rango(6, 23)) + A(rango(533, 558)), rotulos390.SIMPLIFICADO_A)
m.pagina("4B", "Régimen simplificado (2)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(559, 604)),
         rotulos390.SIMPLIFICADO_B, fin=277.0)
m.pagina("5", "Resultados y volumen de operaciones",
         N(rango(1, 5)) + A(rango(84, 86), rango(92, 113), [523, 605]), rotulos390.RESULTADOS, fin=278.0)
# The draft repeats box 84 on this page (EtiImporte84Bis): it is written
# over box 84 itself, not in a frame of its own that the window would show
# empty.
m.o(next(l for l in m.f.lineas if l.startswith("texto EtiImporte84 ")).replace("EtiImporte84 ", "EtiImporte84Bis ", 1))
m.pagina("6", "Prorratas", T(rango(46, 72)) + N(rango(47, 55)) + A(rango(115, 116), rango(517, 519), rango(524, 532),
                                                                  rango(606, 609)), rotulos390.PRORRATAS)
m.escribir("MODELO390", [
    "Layout of the draft Modelo390 (project MODELO390): the pages of the return",
    "390 for 2004 to 2008, drawn over 390_1.JPG .. 390_6.JPG when they are",
    "installed; otherwise the frames and box numbers below are the form. The",
    "window of the return places its controls over the same boxes. Written by",
    "scripts/maquetas/modelo390_antiguo.py."])

# --- 2009 -------------------------------------------------------------------------------
m = Maqueta("Diseño 2009", MARCAS, {**ROTULOS, 1: "Registro de devolución mensual"},
            rotulos_diseno(True))
m.primera(T(rango(1, 33), rango(82, 90)) + F(rango(1, 3)))
m.pagina("2", "Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), [450], rango(500, 505)), rotulos390.DEVENGADO)
m.pagina("3", "Régimen general: IVA deducible", A(rango(190, 225), rango(506, 521), rango(48, 65), [522]), rotulos390.DEDUCIBLE)
m.pagina("4A", "Régimen simplificado (1)", T(rango(73, 74)) + N(rango(6, 23)) + A([533, 304], rango(535, 558)),
         rotulos390.SIMPLIFICADO_A)
m.pagina("4B", "Régimen simplificado (2)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(559, 604)),
         rotulos390.SIMPLIFICADO_B, fin=277.0)
# The draft of 2009 prints box 605 with the simplified regime; the window
# has it with the results.
m.importe("EtiImporte605", "[605]", 280.0)
m.pagina("5", "Resultados y volumen de operaciones",
         N(rango(1, 5)) + A(rango(84, 86), rango(92, 108), [110, 112], rango(227, 228), [524, 605]), rotulos390.RESULTADOS)
m.pagina("6", "Operaciones específicas y prorratas",
         T(rango(46, 50), rango(55, 59), rango(64, 68)) + N(rango(47, 51))
         + A([109, 111, 113], rango(115, 116), rango(230, 232), [523], rango(527, 529), [534], rango(606, 609)),
         rotulos390.RESULTADOS + rotulos390.PRORRATAS)
m.escribir("MODELO390_9", [
    "Layout of the draft Modelo390 (project MODELO390_9): the pages of the",
    "return 390 for 2009, drawn over P390_1.JPG .. P390_6.JPG when they are",
    "installed; otherwise the frames and box numbers below are the form. The",
    "window of the return places its controls over the same boxes. Written by",
    "scripts/maquetas/modelo390_antiguo.py."])
