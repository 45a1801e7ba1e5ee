// The registration pages in a real browser: carol, who reports incidents, opens the folder from
// the left panel and her registrations from the right panel, starts a new registration, has the
// browser refuse an empty required field and a number with a decimal comma, puts today's date in
// with the button and with a double click, and picks a day in the calendar; arne, the approver of
// step 2, opens the registration that awaits him. Screenshots: <build>/screenshots/
// web-registration-lists.png, web-registration-new.png and web-registration-approve.png (each
// -pg.png with the data on the PostgreSQL server).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, env, launchBrowser, layOut, logOn, screenshotFile, startTovweb, stopTovweb, watchedPage } from "./common.mjs";

const follow = (page, locator) => Promise.all([page.waitForLoadState("load"), locator.click()]);
const h1 = async (page) => (await page.locator("main.workspace h1").first().innerText()).trim();

// Submits the form with the button and returns the alert the page showed ("" for none); a post
// that was stopped leaves the page where it was.
async function submitted(page, button) {
  let alerted = "";
  const onDialog = async (dialog) => {
    alerted = dialog.message();
    await dialog.dismiss();
  };
  page.on("dialog", onDialog);
  const before = page.url();
  await page.click(`input[name='${button}']`);
  await page.waitForTimeout(300);
  page.off("dialog", onDialog);
  check(page.url() === before, `the post was stopped (${page.url()})`);
  return alerted;
}

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
try {
  const installation = layOut(dir);
  const numbers = Object.fromEntries(execFileSync(env("WEB_REGISTRATION_FIXTURE"), [installation.prefix],
    { env: installation.env }).toString().trim().split(" ").map((pair) => pair.split("=")));
  server = await startTovweb(installation.env);
  browser = await launchBrowser();

  // carol: the folder's forms from the left panel, then her registrations from the right panel.
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const problems = [];
  const page = await watchedPage(context, problems);
  await page.goto(server.url);
  await logOn(page, "carol", "carol-pw");
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Incidents" }));
  check(await h1(page) === "Incidents - Forms", `the folder's forms (${await h1(page)})`);
  check((await page.locator("main.workspace td.cellname a").allInnerTexts()).join("|") === "Incidents form",
    "the folder's form is listed");
  await follow(page, page.locator("aside.rightpanel a", { hasText: "My registrations" }));
  check(await h1(page) === "Incidents - My registrations", `her registrations (${await h1(page)})`);
  const rows = await page.locator("main.workspace td.Odd, main.workspace td.even").allInnerTexts();
  check(rows.includes("\"><script>alert(1)</script>"), "a title with markup shows as text");
  check(rows.includes("2 of 3"), "the step of a three-step workflow");
  for (const caption of ["My drafts", "Rejected registrations (1)", "Completed registrations", "Create registration"])
    check((await page.locator("aside.rightpanel a", { hasText: caption }).count()) === 1, `the panel's ${caption}`);
  // The view selector posts the kind chosen.
  await page.selectOption("select[name='RegistrationViews']", "3");
  await Promise.all([page.waitForLoadState("load"), page.click("main.workspace input[type='image']")]);
  check(await h1(page) === "Incidents - My drafts", `the chosen list (${await h1(page)})`);
  // A list of every field of the form is wide: it scrolls in its pane, and shows whole on a wide screen.
  await follow(page, page.locator("aside.rightpanel a", { hasText: "My registrations" }));
  await page.setViewportSize({ width: 1760, height: 900 });
  await page.screenshot({ path: screenshotFile("web-registration-lists"), fullPage: true });
  await page.setViewportSize({ width: 1280, height: 900 });

  // A new registration: the browser's checks, today's date and the calendar.
  await follow(page, page.locator("aside.rightpanel a", { hasText: "Create registration" }));
  check((await page.locator("form#RegistrationForm").count()) === 1, "the registration form");
  check(await submitted(page, "JXSend") === "One or more of the required elements are not completed. Please complete "
    + "them, then submit again!", "an empty required field stops the post");
  await page.fill("#Title", "Wet floor in the canteen");
  await page.fill("#Cost", "1,5");
  check(await submitted(page, "JXSaveAsDraft") === "One or more integer or decimal fields contain an invalid value",
    "a decimal comma stops the post");
  await page.fill("#Cost", "1.5");
  await page.fill("#People", "two");
  check(await submitted(page, "JXSend") === "One or more integer or decimal fields contain an invalid value",
    "a word in a whole-number field stops the post");
  await page.fill("#People", "2");
  const today = new Date();
  const short = `${today.getDate()}/${today.getMonth() + 1}/${today.getFullYear()}`;
  await page.click("#TodayButton");
  check(await page.inputValue("#IncidentDate") === short, `the button puts today's date in (${await page.inputValue("#IncidentDate")})`);
  await page.fill("#IncidentDate", "");
  await page.dblclick("#IncidentDate");
  check(await page.inputValue("#IncidentDate") === short, "a double click puts today's date in");
  await page.click("#CalendarButton");
  const calendar = page.locator("div.jxcalendar");
  check(await calendar.isVisible(), "the calendar opens");
  const month = (await calendar.locator(".jxcalendar-month").innerText()).trim();
  const months = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
    "November", "December"];
  check(month === `${months[today.getMonth()]} ${today.getFullYear()}`, `the month of the field's date (${month})`);
  check((await calendar.locator("th").first().innerText()).trim() === "Su", "an English week begins on Sunday");
  await page.screenshot({ path: screenshotFile("web-registration-new"), fullPage: true });
  await calendar.locator("button.jxcalendar-day", { hasText: /^12$/ }).click();
  const pad = (n) => String(n).padStart(2, "0");
  check(await page.inputValue("#IncidentDate") === `12/${pad(today.getMonth() + 1)}/${today.getFullYear()}`,
    `the day chosen in the field's format (${await page.inputValue("#IncidentDate")})`);
  check((await calendar.count()) === 0, "the calendar closes");
  // Cancel skips both checks and says so in the post.
  await page.fill("#Title", "");
  const posted = page.waitForRequest((r) => r.method() === "POST" && r.url().includes("WCE=REGSAVE"));
  await page.click("input[name='JXCancel']");
  const request = await posted;
  check((request.postData() || "").includes("name=\"JXCancelled\"\r\n\r\n1\r\n"), "the Cancel post carries JXCancelled 1");
  await page.waitForLoadState("load");
  check(problems.length === 0, `no script errors or failed loads (${problems})`);
  await context.close();

  // arne: the registration that awaits his approval, from the right panel's link.
  const other = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const approverProblems = [];
  const approver = await watchedPage(other, approverProblems);
  await approver.goto(`${server.url}default.asp?WCI=Online&WCE=${numbers.folder}&WP=AWREGL&REGVW=4`);
  await logOn(approver, "arne", "arne-pw");
  await approver.goto(`${server.url}default.asp?WCI=Online&WCE=${numbers.folder}&WP=REGL&REGVW=2`);
  check(await h1(approver) === "Incidents - Registrations that await my approval", `his list (${await h1(approver)})`);
  check((await approver.locator("aside.rightpanel a", { hasText: "Registrations that await my approval (1)" }).count()) === 1,
    "the panel's count");
  check((await approver.locator("aside.rightpanel a", { hasText: "Create registration" }).count()) === 0,
    "no task of step 1 for an approver");
  await follow(approver, approver.locator("main.workspace a[href*='WP=DA']").first());
  check((await approver.locator("input[name='JXApprove']").count()) === 1, "the approval buttons");
  check(await approver.inputValue("#Title") === "Forklift collision in the warehouse", "the stored title");
  check(await approver.locator("#Title").isDisabled(), "the submitter's fields are closed");
  check(await approver.locator("#Review").isEditable(), "the review field of step 2 is open");
  await approver.fill("#Review", "Marked the aisle; forklift drivers briefed.");
  await approver.screenshot({ path: screenshotFile("web-registration-approve"), fullPage: true });
  check(approverProblems.length === 0, `no script errors or failed loads for the approver (${approverProblems})`);
  await other.close();
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  rmSync(dir, { recursive: true, force: true });
}
