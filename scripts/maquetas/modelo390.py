#!/usr/bin/env python3
"""Writes the layout of the draft and form of return 390 from 2014
(install/VIRADI/MODELOS/MODELO390_15/MODELO390_15.MAQ): the pages of the
form, each a grid of its boxes with their numbers, in the names the draft
fills ("EtiTexto<n>", "EtiFecha<n>", "EtiNumero<n>", "EtiImporte<n>") and
over which the window places its controls. Run it again after changing the
lists below."""
import formulario390
import rotulos390


def rango(a, b):
    return list(range(a, b + 1))


# Tick boxes: a box of five millimetres.
MARCAS = {1, 2, 22, 35, 61, 62, 63, 69, 70, 71, 82, 83, 85, 86, 87, 89, 90}

TEXTOS1 = {
    1: "Registro de devolución mensual", 2: "Sustitutiva por rectificación",
    4: "Actividad principal", 10: "Clave actividad principal", 16: "Epígrafe actividad principal",
    22: "Operaciones con terceros", 23: "NIF declaración conjunta", 24: "Nombre declaración conjunta",
    25: "Representante 1", 26: "NIF representante 1", 27: "Notaría 1",
    28: "Representante 2", 29: "NIF representante 2", 30: "Notaría 2",
    31: "Representante 3", 32: "NIF representante 3", 33: "Notaría 3",
    35: "Concurso en el último periodo", 61: "Concurso de acreedores: Sí", 62: "Concurso de acreedores: No",
    63: "Criterio de caja: Sí", 69: "Criterio de caja: No", 70: "Destinatario criterio de caja: Sí",
    71: "Destinatario criterio de caja: No",
    82: "Opción art. 6.5: Sí", 83: "Opción art. 6.5: No", 84: "Número de grupo", 85: "Grupo de entidades",
    86: "Dominante", 87: "Dependiente", 88: "NIF entidad dominante", 89: "Última autoliquidación: Sí",
    90: "Última autoliquidación: No",
}
for k in range(5, 10):
    TEXTOS1[k] = f"Otra actividad {k - 4}"
for k in range(11, 16):
    TEXTOS1[k] = f"Clave otra actividad {k - 10}"
for k in range(17, 22):
    TEXTOS1[k] = f"Epígrafe otra actividad {k - 16}"


# --- Captions of the boxes (short forms of the rows of the form) --------------------
R = {}


def par(base, cuota, texto):
    R[("A", base)] = f"{texto}: base"
    R[("A", cuota)] = f"{texto}: cuota"


for b, t in ((1, "4 %"), (3, "10 %"), (5, "21 %")):
    par(b, b + 1, f"Régimen ordinario {t}")
for b, t in ((500, "4 %"), (502, "10 %"), (504, "21 %")):
    par(b, b + 1, f"Operaciones intragrupo {t}")
for b, t in ((643, "4 %"), (645, "10 %"), (647, "21 %")):
    par(b, b + 1, f"Criterio de caja {t}")
for b, t in ((7, "(1)"), (9, "(2)"), (11, "(3)")):
    par(b, b + 1, f"Bienes usados y objetos de arte {t}")
par(13, 14, "Agencias de viajes")
for b, t in ((21, "4 %"), (23, "10 %"), (25, "21 %")):
    par(b, b + 1, f"Adq. intracomunitarias de bienes {t}")
for b, t in ((545, "4 %"), (547, "10 %"), (551, "21 %")):
    par(b, b + 1, f"Adq. intracomunitarias de servicios {t}")
par(27, 28, "Inversión del sujeto pasivo")
par(29, 30, "Modificación de bases y cuotas")
par(649, 650, "Modificación de bases y cuotas intragrupo")
par(31, 32, "Modificación de bases y cuotas (concurso)")
par(33, 34, "Total bases y cuotas del IVA")
for b, t in ((35, "0,5 %"), (599, "1,4 %"), (601, "5,2 %"), (41, "1,75 %")):
    par(b, b + 1, f"Recargo de equivalencia {t}")
par(43, 44, "Modificación de recargo")
par(45, 46, "Modificación de recargo (concurso)")
R[("A", 47)] = "Total cuotas devengadas"

# IVA deducible: seven pairs per group, one per rate, their total after them.
TIPOS_DEDUCIBLES = ["4 %", "7 %", "8 %", "10 %", "16 %", "18 %", "21 %"]
GRUPOS = [
    ("Interiores corrientes", [(190, 191), (192, 193), (555, 556), (603, 604), (194, 195), (557, 558), (605, 606)], (48, 49)),
    ("Intragrupo corrientes", [(506, 507), (508, 509), (559, 560), (607, 608), (510, 511), (561, 562), (609, 610)], (512, 513)),
    ("Interiores bienes de inversión", [(196, 197), (198, 199), (563, 564), (611, 612), (200, 201), (565, 566), (613, 614)], (50, 51)),
    ("Intragrupo bienes de inversión", [(514, 515), (516, 517), (567, 568), (615, 616), (518, 519), (569, 570), (617, 618)], (520, 521)),
    ("Importaciones corrientes", [(202, 203), (204, 205), (571, 572), (619, 620), (206, 207), (573, 574), (621, 622)], (52, 53)),
    ("Importaciones bienes de inversión", [(208, 209), (210, 211), (575, 576), (623, 624), (212, 213), (577, 578), (625, 626)], (54, 55)),
    ("Adq. intracomunitarias corrientes", [(214, 215), (216, 217), (579, 580), (627, 628), (218, 219), (581, 582), (629, 630)], (56, 57)),
    ("Adq. intracomunitarias inversión", [(220, 221), (222, 223), (583, 584), (631, 632), (224, 225), (585, 586), (633, 634)], (58, 59)),
    ("Adq. intracomunitarias de servicios", [(587, 588), (589, 590), (591, 592), (635, 636), (593, 594), (595, 596), (637, 638)], (597, 598)),
]
for texto, pares, (tb, tc) in GRUPOS:
    for t, (b, c) in zip(TIPOS_DEDUCIBLES, pares):
        R[("A", b)] = f"{texto} {t}: base"
        R[("A", c)] = f"{texto} {t}: cuota deducible"
    R[("A", tb)] = f"{texto}: total bases"
    R[("A", tc)] = f"{texto}: total cuotas"
R.update({("A", 639): "Rectificación de deducciones: base",
          ("A", 60): "Compensaciones régimen especial de agricultura, ganadería y pesca: base",
          ("A", 61): "Compensaciones régimen especial de agricultura, ganadería y pesca: cuota deducible",
          ("A", 62): "Rectificación de deducciones: cuota",
          ("A", 652): "Rectificación de deducciones intragrupo: cuota",
          ("A", 63): "Regularización de bienes de inversión",
          ("A", 522): "Regularización por prorrata definitiva",
          ("A", 651): "Rectificación de deducciones intragrupo: base",
          ("A", 64): "Suma de deducciones",
          ("A", 65): "Resultado régimen general ( [47] - [64] )"})

# Simplified regime: four activities by modules, five agricultural ones.
for k, (unidades, cuotas, suma, ded, factor, res, porc, otras, minima, anual, texto) in enumerate((
        (6, 733, 740, 741, 20, 742, 21, 743, 744, 745, 73), (13, 746, 753, 754, 22, 755, 23, 756, 757, 758, 74),
        (24, 659, 666, 667, 31, 668, 32, 669, 670, 671, 75), (33, 672, 679, 680, 40, 681, 41, 682, 683, 684, 76)), 1):
    for m in range(7):
        R[("N", unidades + m)] = f"Actividad {k}, módulo {m + 1}: unidades"
        R[("A", cuotas + m)] = f"Actividad {k}, módulo {m + 1}: cuota"
    R[("T", texto)] = f"Actividad {k}: epígrafe"
    R[("A", suma)] = f"Actividad {k}: cuota devengada por módulos"
    R[("A", ded)] = f"Actividad {k}: cuotas soportadas corrientes"
    R[("N", factor)] = f"Actividad {k}: índice corrector"
    R[("A", res)] = f"Actividad {k}: cuota derivada"
    R[("N", porc)] = f"Actividad {k}: porcentaje de cuota mínima"
    R[("A", otras)] = f"Actividad {k}: otras cuotas de la mínima"
    R[("A", minima)] = f"Actividad {k}: cuota mínima"
    R[("A", anual)] = f"Actividad {k}: cuota anual"
rotulos390.simplificado(R, 685)
R[("A", 74)] = "Suma de cuotas anuales por módulos"

# Result of the settlements, territories and volume of operations; the
# boxes of this design.
rotulos390.resultados(R, 999)
R.update({("A", 84): "Suma de resultados ( [65] + [658] + [83] )",
          ("A", 658): "Regularización de cuotas art. 80.Cinco.5ª",
          ("A", 705): "IVA a la importación liquidado por la Aduana",
          ("A", 858): "Regularización art. 80.Cinco.5ª (territorio común)",
          ("A", 859): "IVA a la importación (territorio común)",
          ("A", 524): "Devoluciones de elementos de transporte (art. 30 bis)",
          ("A", 653): "Operaciones en régimen especial del criterio de caja",
          ("A", 654): "Criterio de caja: operaciones (copia de [653])",
          ("A", 655): "Criterio de caja: cuotas de las entregas",
          ("A", 656): "Criterio de caja: adquisiciones (base)",
          ("A", 657): "Criterio de caja: cuotas de las adquisiciones"})
rotulos390.prorratas_anuales(R)
rotulos390.sectores(R)
for s, n in enumerate((640, 641, 642), 1):
    R[("A", n)] = f"Grupo {s}: regularización por prorrata"
rotulos390.representantes(R)


def A(*rangos):
    return [("A", n) for r in rangos for n in r]


def T(*rangos):
    return [("T", n) for r in rangos for n in r]


def N(*rangos):
    return [("N", n) for r in rangos for n in r]


f = formulario390.Formulario("Diseño desde 2014", "Modelo390")
o = f.o


def cabecera(pagina, titulo):
    # "Borrador" on every page of the draft; the year in the header band of
    # the pages after the first (page 1 has its own row).
    f.cabecera(pagina, titulo, "", borrador=True)
    f.identificacion("EtiNIF", "EtiNombre")
    if pagina != "Pagina1":
        f.rotulo(12.0, 21.0, 17.0, 6.0, 7.5, "Ejercicio")
        o("rectangulo - 30.0 21.0 14.0 6.0 relleno=#f7f7f7")
        o("texto EtiEjercicio 31.0 21.0 12.0 6.0 puntos=9 negrita alinear=centro")


# Boxes a window or draft hides as one group: the mark of the last period's
# insolvency (2014 only) and the legal representatives (entities only).
GRUPOS1 = {("T", 35): "T35", **{("T", n): "Representantes" for n in rango(25, 33)},
           **{("F", n): "Representantes" for n in rango(1, 3)}}


# The sections of the pages of this design.
RESULTADOS = [(t, p + {"Resultado de las liquidaciones": ["Regularización de cuotas", "IVA a la importación"],
                       "Tributación por razón del territorio": ["Regularización art.", "IVA a la importación ("]}
               .get(t, [])) for t, p in rotulos390.RESULTADOS]
CAJA = [("Régimen especial del criterio de caja", ["Criterio de caja"])]

cabecera("Pagina1", "Identificación")
f.rotulo(12.0, 39.0, 17.0, 6.0, 7.5, "Ejercicio")
o("rectangulo - 30.0 39.0 14.0 6.0 relleno=#f7f7f7")
o("texto EtiEjercicio 31.0 39.0 12.0 6.0 puntos=9 negrita alinear=centro")
f.rotulo(50.0, 39.0, 17.0, 6.0, 7.5, "Sustitutiva")
o("rectangulo - 68.0 39.5 5.0 5.0 relleno=#f7f7f7 grosor=0.2")
o("texto EtiSustitutiva 68.0 39.0 5.0 6.0 puntos=9 negrita alinear=centro")
f.rotulo(76.0, 39.0, 33.0, 6.0, 7.5, "Declaración anterior")
o("rectangulo - 110.0 39.0 40.0 6.0 relleno=#f7f7f7")
o("texto EtiAnterior 111.0 39.0 38.0 6.0 puntos=9")
f.representante(50.0)
formulario390.disponer(f, 76.0, T(rango(1, 2), rango(4, 33), [35], rango(61, 63), rango(69, 71), rango(82, 90))
                       + [("F", n) for n in rango(1, 3)], {**rotulos390.orden_primera(TEXTOS1), **R},
                       rotulos390.PRIMERA, MARCAS, columnas=3, grupos_casillas=GRUPOS1)
f.secciones_de_grupos()

cabecera("Pagina2", "Régimen general: IVA devengado")
formulario390.disponer(f, 41.0, A(rango(1, 14), rango(21, 36), rango(41, 47), rango(500, 505), rango(545, 548),
                                  rango(551, 552), rango(599, 602), rango(643, 650)), R, rotulos390.DEVENGADO,
                       alto=4.6)
cabecera("Pagina3", "Régimen general: IVA deducible (1)")
formulario390.disponer(f, 41.0, A(rango(48, 53), rango(190, 207), rango(506, 521), rango(555, 574),
                                  rango(603, 622)), R, rotulos390.DEDUCIBLE, alto=4.6)
cabecera("Pagina4", "Régimen general: IVA deducible (2)")
formulario390.disponer(f, 41.0, A(rango(54, 65), rango(208, 225), [522], rango(575, 598), rango(623, 639),
                                  rango(651, 652)), R, rotulos390.DEDUCIBLE, alto=4.6)
cabecera("Pagina5", "Régimen simplificado (A)")
formulario390.disponer(f, 41.0, T(rango(73, 74)) + N(rango(6, 23)) + A(rango(733, 758)), R,
                       rotulos390.SIMPLIFICADO_A)
cabecera("Pagina6", "Régimen simplificado (B)")
formulario390.disponer(f, 41.0, T(rango(75, 81)) + N(rango(24, 46)) + A(rango(74, 83), rango(659, 704)), R,
                       rotulos390.SIMPLIFICADO_B)
pagina6 = N(rango(1, 5)) + A(rango(84, 86), rango(92, 108), [110, 112], rango(227, 228), [524, 653, 999])
cabecera("Pagina7", "Resultado de las liquidaciones (2014)")
formulario390.disponer(f, 41.0, pagina6, R, RESULTADOS)
cabecera("Pagina10", "Resultado de las liquidaciones")
formulario390.disponer(f, 41.0, pagina6 + A([658, 705], rango(858, 859)), R, RESULTADOS)
cabecera("Pagina8", "Volumen de operaciones y prorratas")
formulario390.disponer(f, 41.0, T(rango(46, 50), rango(55, 59), rango(64, 68)) + N(rango(47, 51))
                       + A([109, 111, 113], rango(115, 116), rango(230, 232), [523], rango(654, 657),
                           rango(906, 909), rango(927, 929), [934]), R, RESULTADOS + CAJA + rotulos390.PRORRATAS)
cabecera("Pagina9", "IVA deducible por grupos")
formulario390.disponer(f, 41.0, A(rango(139, 189), rango(640, 642)), R, rotulos390.SECTORES)

f.escribir("MODELO390_15", [
    "Layout of the draft Modelo390 (project MODELO390_15): the pages of the",
    "return 390 from 2014, drawn over I390_1.JPG .. I390_8.JPG when they are",
    "installed; otherwise the sections, captions, frames and box numbers below",
    "are the form. The window of the return places its controls over the same",
    "boxes. Written by scripts/maquetas/modelo390.py."])
