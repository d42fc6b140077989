#!/usr/bin/env python3
"""Writes the layouts of the draft and form of return 390 for the designs of
2010-2011 and 2012-2013 (install/VIRADI/MODELOS/MODELO390_10/MODELO390_10.MAQ
and MODELO390_12/MODELO390_12.MAQ): the nine pages of each form, each a grid
of its boxes with their numbers, in the names the draft fills
("EtiTexto<n>", "EtiFecha<n>", "EtiNumero<n>", "EtiImporte<n>") and over
which the windows place their controls. Run it again after changing the
lists below; they are the pages of returns/vat390/NucleoModelo390_10.cpp."""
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


TEXTOS1 = {
    1: "Registro de devolución mensual", 2: "Declaración sustitutiva",
    3: "Número identificativo de la declaración anterior",
    4: "Actividad principal", 10: "Clave actividad principal", 16: "Epígrafe actividad principal",
    22: "Operaciones con terceros", 23: "NIF declaración conjunta", 24: "Nombre declaración conjunta",
    25: "Representante 1", 26: "NIF representante 1", 27: "Notaría 1",
    28: "Representante 2", 29: "NIF representante 2", 30: "Notaría 2",
    31: "Representante 3", 32: "NIF representante 3", 33: "Notaría 3",
    34: "Concurso noviembre-diciembre", 35: "Concurso en el último periodo",
    82: "Opción art. 6.5: Sí", 83: "Opción art. 6.5: No", 84: "NIF entidad dominante", 85: "Grupo de entidades",
    86: "Dominante", 87: "Dependiente", 88: "Número de grupo", 89: "Última autoliquidación: Sí",
    90: "Última autoliquidación: No",
}
for k in range(5, 10):
    TEXTOS1[k] = f"Otra actividad {k - 4}"
for k in range(11, 16):
    TEXTOS1[k] = f"Clave otra actividad {k - 10}"
for k in range(17, 22):
    TEXTOS1[k] = f"Epígrafe otra actividad {k - 16}"

DISENOS = {
    "MODELO390_10": {
        "titulo": "Diseño 2010-2011",
        "rotulos1": [("NIFBis", "NIF"), ("FechaLarga", "Fecha del modelo"), ("PoblacionJuridicas", "Población")],
        "marcas": {1, 2, 22, 82, 83, 85, 86, 87, 89, 90},
        "paginas": [
            ("Identificación", T(rango(1, 33), rango(82, 90)) + F(rango(1, 3))),
            ("Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), rango(500, 505), rango(527, 554))),
            ("Régimen general: IVA deducible (1)", A(rango(48, 53), rango(190, 207), rango(506, 521), rango(555, 574))),
            ("Régimen general: IVA deducible (2)", A(rango(54, 65), rango(208, 225), [522], rango(575, 598))),
            ("Régimen simplificado (A)", T(rango(73, 74)) + N(rango(6, 23)) + A(rango(633, 658))),
            ("Régimen simplificado (B)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(659, 704))),
            ("Resultado de las liquidaciones", N(rango(1, 5)) + A(rango(84, 86), rango(92, 108), [110, 112],
                                                                   rango(227, 228), [524, 605])),
            ("Operaciones específicas y prorratas", T(rango(46, 50), rango(55, 59), rango(64, 68)) + N(rango(47, 51))
             + A([109, 111, 113], rango(115, 116), rango(230, 232), [523], rango(906, 909), rango(927, 929), [934])),
            ("IVA deducible por grupos", A(rango(139, 189))),
        ],
    },
    "MODELO390_12": {
        "titulo": "Diseño 2012-2013",
        "rotulos1": [("FechaFisicas", "Fecha (persona física)"), ("FechaJuridicas", "Fecha (persona jurídica)"),
                     ("PoblacionJuridicas", "Población")],
        "acreedores": True,
        "marcas": {1, 2, 22, 34, 35, 82, 83, 85, 86, 87, 89, 90},
        "paginas": [
            ("Identificación", T(rango(1, 35), rango(82, 90)) + F(rango(1, 3))),
            ("Régimen general: IVA devengado", A(rango(1, 14), rango(21, 47), rango(500, 505), rango(527, 554),
                                                 rango(599, 602))),
            ("Régimen general: IVA deducible (1)", A(rango(48, 53), rango(190, 207), rango(506, 521), rango(555, 574),
                                                     rango(603, 622))),
            ("Régimen general: IVA deducible (2)", A(rango(54, 65), rango(208, 225), [522], rango(575, 598),
                                                     rango(623, 639))),
            ("Régimen simplificado (A)", T(rango(73, 74)) + N(rango(6, 23)) + A(rango(643, 658), rango(733, 742))),
            ("Régimen simplificado (B)", T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(659, 704))),
            ("Resultado de las liquidaciones", N(rango(1, 5)) + A(rango(84, 86), rango(92, 108), [110, 112],
                                                                   rango(227, 228), [524, 999])),
            ("Operaciones específicas y prorratas", T(rango(46, 50), rango(55, 59), rango(64, 68)) + N(rango(47, 51))
             + A([109, 111, 113], rango(115, 116), rango(230, 232), [523], rango(906, 909), rango(927, 929), [934])),
            ("IVA deducible por grupos", A(rango(139, 189), rango(640, 642))),
        ],
    },
}


# --- Captions of the boxes of each design (short forms of the form's rows) ----------
def rotulos_diseno(proyecto):
    R = {}

    def par(base, cuota, texto):
        R[("A", base)] = f"{texto}: base"
        R[("A", cuota)] = f"{texto}: cuota"

    if proyecto == "MODELO390_10":
        tipos = ["4 %", "7 %", "8 %", "16 %", "18 %"]
        recargo = [(35, "0,5 %"), (37, "1 %"), (39, "4 %"), (41, "1,75 %")]
    else:
        tipos = ["4 %", "10 %", "8 %", "21 %", "18 %"]
        recargo = [(35, "0,5 %"), (37, "1 %"), (39, "4 %"), (599, "1,4 %"), (601, "5,2 %"), (41, "1,75 %")]
    devengado = [("Régimen ordinario", [(1, 2), (3, 4), (527, 528), (5, 6), (529, 530)]),
                 ("Operaciones intragrupo", [(500, 501), (502, 503), (531, 532), (504, 505), (533, 534)]),
                 ("Bienes usados", [(7, 8), (9, 10), (535, 536), (11, 12), (537, 538)]),
                 ("Adq. intracomunitarias de bienes", [(21, 22), (23, 24), (541, 542), (25, 26), (543, 544)]),
                 ("Adq. intracomunitarias de servicios", [(545, 546), (547, 548), (549, 550), (551, 552), (553, 554)])]
    for texto, pares in devengado:
        for tipo, (b, c) in zip(tipos, pares):
            par(b, c, f"{texto} {tipo}")
    par(13, 14, f"Agencias de viajes {tipos[3]}")
    par(539, 540, f"Agencias de viajes {tipos[4]}")
    par(27, 28, "Inversión del sujeto pasivo")
    par(29, 30, "Modificación de bases y cuotas")
    par(31, 32, "Modificación de bases y cuotas (concurso)")
    par(33, 34, "Total bases y cuotas del IVA")
    for b, tipo in recargo:
        par(b, b + 1, f"Recargo de equivalencia {tipo}")
    par(43, 44, "Modificación de recargo")
    par(45, 46, "Modificación de recargo (concurso)")
    R[("A", 47)] = "Total cuotas devengadas"
    grupos = [("Interiores corrientes", [190, 192, 555, 603, 194, 557, 605], (48, 49)),
              ("Intragrupo corrientes", [506, 508, 559, 607, 510, 561, 609], (512, 513)),
              ("Interiores bienes de inversión", [196, 198, 563, 611, 200, 565, 613], (50, 51)),
              ("Intragrupo bienes de inversión", [514, 516, 567, 615, 518, 569, 617], (520, 521)),
              ("Importaciones corrientes", [202, 204, 571, 619, 206, 573, 621], (52, 53)),
              ("Importaciones bienes de inversión", [208, 210, 575, 623, 212, 577, 625], (54, 55)),
              ("Adq. intracomunitarias corrientes", [214, 216, 579, 627, 218, 581, 629], (56, 57)),
              ("Adq. intracomunitarias inversión", [220, 222, 583, 631, 224, 585, 633], (58, 59)),
              ("Adq. intracomunitarias de servicios", [587, 589, 591, 635, 593, 595, 637], (597, 598))]
    for texto, bases, (tb, tc) in grupos:
        if proyecto == "MODELO390_10":
            # Five rates: the fourth box of each group is of the later design.
            etiquetas = dict(zip([bases[0], bases[1], bases[2], bases[4], bases[5]], tipos))
        else:
            # Seven rates, in the order of the boxes of each group.
            etiquetas = dict(zip(bases, ["4 %", "7 %", "8 %", "10 %", "16 %", "18 %", "21 %"]))
        for b, t in etiquetas.items():
            R[("A", b)] = f"{texto} {t}: base"
            R[("A", b + 1)] = f"{texto} {t}: cuota deducible"
        R[("A", tb)] = f"{texto}: total bases"
        R[("A", tc)] = f"{texto}: total cuotas"
    R.update({("A", 60): "Compensaciones régimen especial de agricultura, ganadería y pesca: base",
              ("A", 61): "Compensaciones régimen especial de agricultura, ganadería y pesca: cuota deducible",
              ("A", 62): "Rectificación de deducciones: cuota deducible", ("A", 63): "Regularización de bienes de inversión",
              ("A", 522): "Regularización por prorrata definitiva", ("A", 639): "Rectificación de deducciones: base",
              ("A", 64): "Suma de deducciones", ("A", 65): "Resultado régimen general ( [47] - [64] )"})
    if proyecto == "MODELO390_10":
        bloques = [(6, 633, 640, 641, 20, 642, 21, 643, 644, 645, 73), (13, 646, 653, 654, 22, 655, 23, 656, 657, 658, 74),
                   (24, 659, 666, 667, 31, 668, 32, 669, 670, 671, 75), (33, 672, 679, 680, 40, 681, 41, 682, 683, 684, 76)]
    else:
        bloques = [(6, 733, 740, 741, 20, 742, 21, 643, 644, 645, 73), (13, 646, 653, 654, 22, 655, 23, 656, 657, 658, 74),
                   (24, 659, 666, 667, 31, 668, 32, 669, 670, 671, 75), (33, 672, 679, 680, 40, 681, 41, 682, 683, 684, 76)]
    for k, (unidades, cuotas, suma, ded, factor, res, porc, otras, minima, anual, texto) in enumerate(bloques, 1):
        for m in range(7):
            # Box 639 of 2010-2011 is a module's quota: its caption takes
            # its place in the order too.
            R.pop(("A", cuotas + m), None)
            R[("N", unidades + m)] = f"Actividad {k}, módulo {m + 1}: unidades"
            R[("A", cuotas + m)] = f"Actividad {k}, módulo {m + 1}: cuota"
        R[("T", texto)] = f"Actividad {k}: epígrafe"
        R[("A", suma)] = f"Actividad {k}: cuota devengada"
        R[("A", ded)] = f"Actividad {k}: cuota soportada"
        R[("N", factor)] = f"Actividad {k}: índice corrector"
        R[("A", res)] = f"Actividad {k}: resultado"
        R[("N", porc)] = f"Actividad {k}: porcentaje de cuota mínima"
        R[("A", otras)] = f"Actividad {k}: cuotas soportadas en otros países"
        R[("A", minima)] = f"Actividad {k}: cuota mínima"
        R[("A", anual)] = f"Actividad {k}: cuota del régimen simplificado"
    rotulos390.simplificado(R, 685)
    rotulos390.resultados(R, 605 if proyecto == "MODELO390_10" else 999)
    rotulos390.prorratas_anuales(R)
    rotulos390.sectores(R)
    if proyecto != "MODELO390_10":
        for s, n in enumerate((640, 641, 642), 1):
            R[("A", n)] = f"Grupo {s}: regularización por prorrata"
    rotulos390.representantes(R)
    return R


# The sections of each page (pages 2 and 3 to 4 share theirs).
SECCIONES = [rotulos390.PRIMERA, rotulos390.DEVENGADO, rotulos390.DEDUCIBLE, rotulos390.DEDUCIBLE,
             rotulos390.SIMPLIFICADO_A, rotulos390.SIMPLIFICADO_B, rotulos390.RESULTADOS,
             rotulos390.RESULTADOS + rotulos390.PRORRATAS, rotulos390.SECTORES]


def escribir(proyecto, d):
    f = formulario390.Formulario(d["titulo"], "Modelo390")
    o = f.o
    R = rotulos_diseno(proyecto)
    for i, (titulo, items) in enumerate(d["paginas"]):
        f.cabecera(f"Pagina{i + 1}", titulo, "", borrador=True)
        f.identificacion("EtiNIF", "EtiNombre")
        if i == 0:
            f.rotulo(12.0, 39.0, 20.0, 6.0, 7.5, "Ejercicio")
            o("rectangulo - 30.0 39.0 14.0 6.0 relleno=#f7f7f7")
            o("texto EtiEjercicio 31.0 39.0 12.0 6.0 puntos=9 negrita alinear=centro")
            for k, (nombre, rotulo) in enumerate([("EtiPoblacion", "Población"), ("EtiTelefono", "Teléfono"),
                                                   ("EtiFechaDeclaracion", "Fecha")]):
                x = 50.0 + k * 50.0
                f.rotulo(x, 39.0, 13.5, 6.0, 7, rotulo)
                o(f"rectangulo - {x + 14:.1f} 39.0 34.0 6.0 relleno=#f7f7f7")
                o(f"texto {nombre} {x + 15:.1f} 39.0 32.0 6.0 puntos=8")
            f.representante(50.0)
            rotulos = {**rotulos390.orden_primera(TEXTOS1), **R}
            # The legal representatives (an entity's) and the mark of the
            # insolvency of November and December (2012 only) are shown or
            # hidden as one group each, their frames and captions with them.
            grupos = {**{("T", n): "Representantes" for n in rango(25, 33)},
                      **{("F", n): "Representantes" for n in rango(1, 3)}, ("T", 34): "T34"}
            y = formulario390.disponer(f, 76.0, items, rotulos, SECCIONES[0], d["marcas"], columnas=3, fin=280.0,
                                       grupos_casillas=grupos)
            f.secciones_de_grupos()
            # The window's labels of the company and the date of the return.
            y = max(y, 262.0) + 1.0
            for k, (nombre, rotulo) in enumerate(d["rotulos1"]):
                x = 10.0 + k * 63.0
                f.rotulo(x, y + 1.0, 22.0, 4.0, 5, rotulo)
                o(f"texto Eti{nombre} {x + 22:.1f} {y:.1f} 40.0 5.0 puntos=7")
            if d.get("acreedores"):
                o(f"texto EtiAcreedores1 10.0 {y + 7:.1f} 190.0 5.0 puntos=7 negrita color=#c00000")
        else:
            # The window's NIF and name labels of the page, over the draft's.
            sufijo = ["2", "3", "4", "5a", "5b", "6", "7", "8"][i - 1]
            nif = "Nif" if i == 1 else "NIF"
            o(f"texto Eti{nif}Pagina{sufijo} 23.0 32.0 33.0 6.0 puntos=9 negrita")
            o(f"texto EtiNombrePagina{sufijo} 87.0 32.0 110.0 6.0 puntos=9 negrita")
            # The pages of the rates are the fullest: their rows are lower.
            formulario390.disponer(f, 41.0, items, R, SECCIONES[i], d["marcas"], alto=4.6 if i in (1, 2, 3) else 5.0)
    f.escribir(proyecto, [
        f"Layout of the draft Modelo390 (project {proyecto}): the nine pages of",
        f"return 390, {d['titulo'].lower()}, drawn over P390_1.JPG .. P390_8.JPG when",
        "they are installed; otherwise the sections, captions, frames and box numbers",
        "below are the form. The window of the return places its controls over the",
        "same boxes. Written by scripts/maquetas/modelo390_10.py."])


for proyecto, d in DISENOS.items():
    escribir(proyecto, d)
