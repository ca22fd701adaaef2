// The page's elements and the few words every part of the page says alike.

export const $ = (id) => document.getElementById(id);

// Text of an element, changed only when it differs: a live region then stays silent.
export function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

export const plural = (n, word) => `${n.toLocaleString('en')} ${word}${n === 1 ? '' : 's'}`;

export const unitWords = (unit) => (unit ? `in ${unit}` : 'in the plan\'s unit');

// A moment as the page says it: day, month and time.
export const when = (time) => new Date(time).toLocaleString('en-GB', {day: 'numeric', month: 'short',
                                                                      hour: '2-digit', minute: '2-digit'});
