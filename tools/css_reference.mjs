// Reference values for the CSS colour reader's tests, from an independent
// implementation: colorjs.io. Run it where the package is installed, outside
// the source tree:
//   mkdir /tmp/cjs && cd /tmp/cjs && npm install colorjs.io
//   node /path/to/tools/css_reference.mjs > tests/fixtures/css/colorjs_reference.txt
// The package is looked up from the working directory.
// Each line: the text, a tab, the colour as asked in sRGB channels 0..255
// (unclipped, unrounded), a tab, the colour gamut-mapped into sRGB by CSS
// Color 4's method and rounded to 8 bits (RRGGBB), a tab, the alpha.
// The texts stay within the ranges where CSS clamps nothing when reading, so
// that both sides compute the same colour.
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const require = createRequire(process.cwd() + "/");
const loaded = await import(pathToFileURL(require.resolve("colorjs.io")).href);
const Color = loaded.default.default ?? loaded.default;
const version = JSON.parse(readFileSync(join(process.cwd(), "node_modules/colorjs.io/package.json"))).version;

// A fixed sequence (mulberry32), so that the file only changes with the package.
let seed = 20250127;
function random() {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const between = (lo, hi, decimals) => (lo + random() * (hi - lo)).toFixed(decimals);
const pick = (list) => list[Math.floor(random() * list.length)];

function hue() {
  const deg = () => between(-360, 720, 2);
  switch (pick(["", "deg", "rad", "grad", "turn"])) {
    case "": return deg();
    case "deg": return deg() + "deg";
    case "rad": return between(-6.3, 12.6, 4) + "rad";
    case "grad": return between(-400, 800, 2) + "grad";
    default: return between(-1, 2, 4) + "turn";
  }
}
const percentOr = (lo, hi, full, decimals) =>
  random() < 0.5 ? between(lo, hi, decimals) : (between(lo, hi, decimals) / full * 100).toFixed(decimals + 1) + "%";

const generators = {
  rgb: () => `rgb(${percentOr(0, 255, 255, 2)} ${percentOr(0, 255, 255, 2)} ${percentOr(0, 255, 255, 2)})`,
  rgbLegacy: () => `rgb(${between(0, 255, 0)}, ${between(0, 255, 0)}, ${between(0, 255, 0)})`,
  hsl: () => `hsl(${hue()} ${between(0, 150, 2)}% ${between(0, 100, 2)}%)`,
  hslLegacy: () => `hsla(${between(0, 360, 1)}, ${between(0, 100, 1)}%, ${between(0, 100, 1)}%, ${between(0, 1, 2)})`,
  hwb: () => `hwb(${hue()} ${between(0, 100, 2)}% ${between(0, 100, 2)})`,
  lab: () => `lab(${percentOr(0, 100, 100, 3)} ${percentOr(-160, 160, 125, 3)} ${between(-160, 160, 3)})`,
  lch: () => `lch(${between(0, 100, 3)} ${percentOr(0, 230, 150, 3)} ${hue()})`,
  oklab: () => `oklab(${percentOr(0, 1, 1, 4)} ${percentOr(-0.5, 0.5, 0.4, 4)} ${between(-0.5, 0.5, 4)})`,
  oklch: () => `oklch(${percentOr(0, 1, 1, 4)} ${percentOr(0, 0.5, 0.4, 4)} ${hue()} / ${between(0, 1, 2)})`,
};
for (const space of ["srgb", "srgb-linear", "display-p3", "display-p3-linear", "a98-rgb", "prophoto-rgb",
                     "rec2020", "xyz", "xyz-d50", "xyz-d65"]) {
  generators[space] = () =>
    `color(${space} ${between(-0.2, 1.2, 4)} ${percentOr(-0.2, 1.2, 1, 4)} ${between(-0.2, 1.2, 4)})`;
}

const texts = [
  "oklch(62.8% 0.2577 29.23)", "hsl(120 100% 25%)", "color(display-p3 1 0 0)", "color(display-p3 0 1 0)",
  "color(display-p3 0 0 1)", "color(rec2020 0 1 0)", "color(prophoto-rgb 0.2 0.9 0.1)", "oklch(70% 0.4 150)",
  "oklch(90% 0.3 100)", "oklch(20% 0.3 300)", "lab(100 50 0)", "lch(50 200 40)", "hsl(0 200% 50%)",
  "color(srgb 1.2 -0.1 0.5)", "color(xyz 0.13 0.12 0.04)", "rebeccapurple", "#0000ffcc", "transparent",
  // CSS Color 4's own examples.
  "hwb(150 20% 10%)", "hsl(150 77.78% 55%)", "hsl(120deg 75% 85%)",
  "lab(29.2345% 39.3825 20.0664)", "lch(29.2345% 44.2 27)", "oklab(40.101% 0.1147 0.0453)",
  "oklch(40.101% 0.12332 21.555)", "lab(52.2345 40.1645 59.9971)", "lch(52.2345% 72.2 56.2)",
  "oklab(59.686% 0.1009 0.1192)", "oklch(59.686% 0.15619 49.7694)", "lab(60.2345 -5.3654 58.956)",
  "lch(60.2345 59.2 95.2)", "oklab(0.65125 -0.0320 0.1274)", "oklch(0.65125 0.13138 104.097)",
  "lab(62.2345% -34.9638 47.7721)", "lch(62.2345% 59.2 126.2)", "oklab(66.016% -0.1084 0.1114)",
  "oklch(0.66016 0.15546 134.231)", "lab(67.5345 -8.6911 -41.6019)", "lch(67.5345% 42.5 258.2)",
  "oklab(72.322% -0.0465 -0.1150)", "oklch(72.322% 0.12403 247.996)", "lab(29.69% 44.888% -29.04%)",
  "lch(29.69% 45.553% 327.1)", "oklab(42.1% 41% -25%)", "oklch(42.1% 48.25% 328.4)",
  "lch(51.2345% 21.2 130)", "lab(51.2345% -13.6271 16.2401)", "color(srgb 0.41587 0.503670 0.36664)",
  "color(display-p3 0.43313 0.50108 0.37950)", "color(a98-rgb 0.44091 0.49971 0.37408)",
  "color(prophoto-rgb 0.36589 0.41717 0.31333)", "color(rec2020 0.42053 0.979780 0.00579)",
  "lch(85.9017% 166.116 138.207)", "color(display-p3 -0.350289 1.00707 -0.144209)",
  "lab(29.567% 68.298 -112.0294)", "lab(97.607% -15.753 93.388)", "oklch(0.452 0.313 264.1)",
  "oklch(0.968 0.211 109.8)", "oklch(0.533 0.26 262.6)", "oklch(0.462 0.306 268.9)", "oklch(0.882 0.181 94.24)",
  "oklch(0.91 0.245 129.9)", "oklch(0.6 0.24 30)", "oklch(0.8 0.15 90)", "oklch(0.7 0.195 60)",
  "oklch(0.7 0.195 240)", "oklch(0.5 0.1 30)", "oklch(0.7 0.1 190)", "oklch(0.6 0.1 110)", "oklch(0.7 0.1 230)",
  "oklch(0.6 0.1 130)", "color(xyz 0.26 0.24 0.08)", "color(xyz 0.15 0.24 0.17)", "color(xyz 0.11 0.06 0.06)",
  // none, and hue units.
  "oklch(62.8% none 29.23)", "lab(50 none none)", "hsl(none 100% 50%)", "hsl(200grad 100% 50%)",
  "hsl(0.5236rad 100% 50%)", "hsl(1.5turn 100% 50%)", "lch(50 40 0.25turn)",
];
for (const [name, make] of Object.entries(generators)) {
  for (let i = 0; i < 40; ++i) texts.push(make());
}

console.log(`# colorjs.io ${version} (npm), node ${process.version}, by tools/css_reference.mjs; method "css" of toGamut`);
for (const text of texts) {
  const c = new Color(text);
  const asked = c.to("srgb").coords.map(v => (v * 255).toFixed(4));
  const mapped = c.to("srgb").toGamut({ space: "srgb", method: "css" }).coords
                   .map(v => Math.round(Math.min(1, Math.max(0, v)) * 255).toString(16).padStart(2, "0").toUpperCase())
                   .join("");
  console.log(`${text}\t${asked.join(" ")}\t${mapped}\t${c.alpha ?? 0}`);
}
