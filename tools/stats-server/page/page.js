// The operator's page: per-day registrations, game starts and level passes, and the last hour by the
// minute, drawn with uPlot from the server's summary. It only reads.
"use strict";

const kinds = [
  { key: "registrations", label: "Registrations", color: "#2b6cb0" },
  { key: "gameStarts", label: "Game starts", color: "#2f855a" },
  { key: "passes", label: "Level passes", color: "#c05621" },
];
const refreshMs = 10000;
const charts = { daily: null, lastHour: null };
window.statsCharts = charts;

function utc(seconds) {
  return uPlot.tzDate(new Date(seconds * 1000), "Etc/UTC");
}

function chartWidth() {
  return Math.max(480, Math.min(1200, document.documentElement.clientWidth - 64));
}

function options(title, seriesWidth, points) {
  return {
    width: chartWidth(),
    height: 260,
    tzDate: utc,
    scales: { y: { range: (u, min, max) => [0, Math.max(4, Math.ceil(max * 1.15))] } },
    axes: [{}, { label: "count", size: 60 }],
    series: [{ label: title }].concat(kinds.map((kind) => ({
      label: kind.label,
      stroke: kind.color,
      width: seriesWidth,
      points: { show: points, size: 7, fill: kind.color },
    }))),
  };
}

function columns(entries, timeOf) {
  return [entries.map(timeOf)].concat(kinds.map((kind) => entries.map((entry) => entry[kind.key])));
}

function draw(name, element, opts, data) {
  if (charts[name]) {
    charts[name].setData(data);
    return;
  }
  charts[name] = new uPlot(opts, data, element);
}

function showTotals(days) {
  const totals = document.getElementById("totals");
  totals.replaceChildren();
  for (const kind of kinds) {
    const sum = days.reduce((total, day) => total + day[kind.key], 0);
    const box = document.createElement("div");
    box.className = "total";
    box.dataset.kind = kind.key;
    const value = document.createElement("b");
    value.textContent = String(sum);
    value.style.color = kind.color;
    const label = document.createElement("span");
    label.textContent = kind.label + ", " + days.length + " days";
    box.append(value, label);
    totals.append(box);
  }
}

async function refresh() {
  const days = document.getElementById("days").value;
  const status = document.getElementById("status");
  try {
    const answer = await fetch("api/summary?days=" + encodeURIComponent(days), { cache: "no-store" });
    if (!answer.ok)
      throw new Error((await answer.text()).trim() || "HTTP " + answer.status);
    const summary = await answer.json();
    window.statsSummary = summary;
    showTotals(summary.days);
    draw("daily", document.getElementById("daily"), options("Day", 2, true),
      columns(summary.days, (day) => Date.parse(day.date + "T00:00:00Z") / 1000));
    draw("lastHour", document.getElementById("last-hour"), options("Minute", 1.5, false),
      columns(summary.lastHour, (minute) => minute.minute));
    status.textContent = "Updated " + new Date(summary.now * 1000).toISOString().slice(11, 19) + " UTC";
    document.body.dataset.state = "ready";
  } catch (error) {
    status.textContent = "Could not read the summary: " + error.message;
    document.body.dataset.state = "error: " + error.message;
  }
}

document.getElementById("days").addEventListener("change", () => {
  // A new span of days has another set of x values; the chart is drawn anew for it.
  if (charts.daily) {
    charts.daily.destroy();
    charts.daily = null;
  }
  refresh();
});
window.addEventListener("resize", () => {
  for (const chart of Object.values(charts)) {
    if (chart)
      chart.setSize({ width: chartWidth(), height: 260 });
  }
});
refresh();
setInterval(refresh, refreshMs);
