// The chart: for each band the plan has, on one axis from 0 to the clock, the VFO range, the
// first image and the harmonics folded below half the clock; the same figures as text under
// it, each at the plan's own precision.
import {$, unitWords} from './dom.js';
import {bandRanges, ticks} from './figures.js';

const kMostDecimals = 6;  // beyond them a plan's figures are noise of the arithmetic

const kSvg = 'http://www.w3.org/2000/svg';
const kKinds = [
  {key: 'vfo', label: 'VFO range', className: 'c-vfo'},
  {key: 'image', label: 'image, clock − VFO', className: 'c-image'},
  {key: 'h2', label: '2·VFO', className: 'c-h2'},
  {key: 'h3', label: '3·VFO', className: 'c-h3'},
];
const chart = $('chart');

function svg(tag, attributes, text) {
  const element = document.createElementNS(kSvg, tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

export function drawChart(result) {
  const part = $('chart-part');
  part.hidden = !result.rows || !(result.clock > 0);
  if (part.hidden) return;
  const clock = result.clock;
  const bands = bandRanges(result.rows, clock);
  const decimals = Math.min(kMostDecimals, result.decimals);
  const figure = (f) => f.toFixed(decimals);
  const unit = result.unit ? ` ${result.unit}` : '';
  const width = Math.max(300, chart.clientWidth || 600);
  const narrow = width < 500;
  const label = narrow ? 56 : 90;
  const rowHeight = 26;
  const columns = narrow ? 2 : 4;  // of the legend
  const top = 12 + Math.ceil(kKinds.length / columns) * 16 + 6;
  const plot = width - label - 24;
  const height = top + bands.length * rowHeight + 48;
  const x = (f) => label + Math.max(0, Math.min(1, f / clock)) * plot;
  const picture = svg('svg', {viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
                              'aria-labelledby': 'chart-heading', class: 'chart'});
  picture.append(svg('desc', {}, 'Each band\'s VFO range, first image and folded harmonics ' +
                     'on a line from 0 to the clock; the same as text below the chart.'));
  for (const [k, kind] of kKinds.entries()) {
    const legendX = 4 + (k % columns) * ((width - 8) / columns);
    const legendY = 6 + Math.floor(k / columns) * 16;
    picture.append(svg('rect', {x: legendX, y: legendY, width: 12, height: 10, class: kind.className}));
    picture.append(svg('text', {x: legendX + 16, y: legendY + 9, class: 'legend'}, kind.label));
  }
  for (const [i, band] of bands.entries()) {
    const y = top + i * rowHeight;
    picture.append(svg('text', {x: 4, y: y + 16, class: 'band-label'},
                       band.name.length > 9 ? band.name.slice(0, 8) + '…' : band.name));
    picture.append(svg('line', {x1: label, x2: label + plot, y1: y + 12, y2: y + 12, class: 'track'}));
    for (const [k, kind] of kKinds.entries()) {
      for (const [from, to] of band[kind.key]) {
        const x1 = x(from);
        picture.append(svg('rect', {x: x1, y: y + 2 + k * 5, width: Math.max(2, x(to) - x1),
                                    height: 5, class: kind.className}));
      }
    }
  }
  const axis = top + bands.length * rowHeight + 4;
  picture.append(svg('line', {x1: x(clock / 2), x2: x(clock / 2), y1: top - 4, y2: axis, class: 'half'}));
  picture.append(svg('line', {x1: label, x2: label + plot, y1: axis, y2: axis, class: 'axis'}));
  const scale = ticks(clock, narrow ? 5 : 8);
  for (const f of scale.at) {
    picture.append(svg('line', {x1: x(f), x2: x(f), y1: axis, y2: axis + 4, class: 'axis'}));
    picture.append(svg('text', {x: x(f), y: axis + 16, 'text-anchor': 'middle', class: 'tick'},
                            f.toFixed(scale.decimals)));
  }
  picture.append(svg('text', {x: label + plot, y: axis + 32, 'text-anchor': 'end', class: 'tick'},
                     `frequency ${unitWords(result.unit)}; dashed: half the clock, ${figure(clock / 2)}${unit}`));
  chart.replaceChildren(picture);
  const span = (ranges) => ranges.map(([a, b]) => a === b ? figure(a) :
                                      `${figure(a)} to ${figure(b)}`).join(', ');
  $('chart-text').replaceChildren(...bands.map((band) => {
    const item = document.createElement('li');
    item.textContent = `${band.name}: VFO ${span(band.vfo)}` +
      (band.high > clock / 2 ? ' (above half the clock)' : '') +
      `; image ${span(band.image)}; 2·VFO folded ${span(band.h2)}; 3·VFO folded ${span(band.h3)}.`;
    return item;
  }), Object.assign(document.createElement('li'),
                    {textContent: `Half the clock: ${figure(clock / 2)}${unit}. Frequencies ${unitWords(result.unit)}.`}));
}
