// Registrations on the registration folder that the desktop's registrations journey leaves
// (web_desktop_registrations_fixture makes it through the same component calls): jdoe, who
// reports, opens the folder from the left panel, fills in the four fields of the designed form
// and its file field (an attachment over the site's limit and one of a refused type are refused
// by the page, what was typed stays) and sends it; arne, the reviewer, is mailed through the
// configured SMTP transport (a real aiosmtpd on loopback), finds it in his list, follows the
// mail's link to it, opens the attachment and approves it; a second approval of the same
// registration posted at that moment is refused; jdoe sees it closed; both open it; the
// desktop's registrations module lists it.
// Screenshots: <build>/screenshots/journey-registrations-fill.png as jdoe sends it,
// journey-registrations-approve.png as arne opens it, registrations-from-desktop.png as jdoe finds
// it closed (each -pg.png with the data on the PostgreSQL server).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, configure, env, freePort, launchBrowser, layOut, logOn, registrationFixture, screenshotFile, startSmtp,
  startTovweb, stopTovweb, watchedPage } from "./common.mjs";

const follow = (page, locator) => Promise.all([page.waitForLoadState("load"), locator.click()]);
const h1 = async (page) => (await page.locator("main.workspace h1").first().innerText()).trim();
const message = async (page) =>
  (await page.locator("main.workspace p.information, main.workspace p.error").allInnerTexts()).join(" | ");
const waitFor = async (condition, what, ms = 10000) => {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 100)))
    if (condition()) return;
  throw new Error(`failed: ${what}`);
};

// A browser context of its own, logged on as the user through the log-on form.
async function userPage(browser, server, user, problems) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await watchedPage(context, problems);
  page.on("response", (r) => { if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`); });
  await page.goto(server.url);
  await logOn(page, user, user);
  return { context, page };
}

const dir = mkdtempSync(join(tmpdir(), "sorvani-web-"));
let server;
let browser;
let smtp;
try {
  const installation = layOut(dir);
  const smtpPort = await freePort();
  smtp = await startSmtp(smtpPort);
  const numbers = registrationFixture(installation, [String(smtpPort)], "WEB_DESKTOP_REGISTRATIONS_FIXTURE");
  const table = `TOVRegistrationX${numbers.folder}Y${numbers.structure}`;
  configure(installation, "WebMaxUploadMB=1\nWebUploadExtensions=pdf png jpg txt\n");
  server = await startTovweb(installation.env);
  browser = await launchBrowser();
  const folderList = (view) => `${server.url}default.asp?WCI=Online&WCE=${numbers.folder}&WP=REGL&REGVW=${view}`;

  // jdoe: the folder from the left panel, a new registration from its task.
  const problems = [];
  const { context, page } = await userPage(browser, server, "jdoe", problems);
  await follow(page, page.locator("aside.leftpanel a.simplemenulink", { hasText: "Incidents" }));
  check(await h1(page) === "Incidents - Forms", `the folder's forms (${await h1(page)})`);
  await follow(page, page.locator("aside.rightpanel a", { hasText: "Create registration" }));
  check((await page.locator("form#RegistrationForm").count()) === 1, "the registration form");
  const form = page.url();
  const typed = async () => {
    await page.fill("#Summary", "Ladder slipped");
    await page.fill("#Injured", "1");
    await page.fill("#OccurredOn", "");
    await page.dblclick("#OccurredOn");
    await page.check("#Reported");
  };
  const kept = async () =>
    [await page.inputValue("#Summary"), await page.inputValue("#Injured"), await page.isChecked("#Reported")].join("|");
  await typed();
  const today = new Date();
  const day = `${today.getDate()}/${today.getMonth() + 1}/${today.getFullYear()}`;
  check(await page.inputValue("#OccurredOn") === day, `today by a double click (${await page.inputValue("#OccurredOn")})`);

  // An attachment over the limit, and one of a type the site does not take: the page says so
  // and sends nothing; what was typed stays.
  let posted = false;
  page.on("request", (r) => { if (r.method() === "POST") posted = true; });
  const refusedFile = async (file) => {
    await page.setInputFiles("#Evidence", file);
    let alerted = "";
    page.once("dialog", async (dialog) => {
      alerted = dialog.message();
      await dialog.dismiss();
    });
    await page.click("input[name='JXSend']");
    await page.waitForTimeout(300);
    check(!posted && page.url() === form, `nothing was sent for ${file.name}`);
    check(await kept() === "Ladder slipped|1|true", `what was typed stays (${await kept()})`);
    return alerted;
  };
  const large = await refusedFile({ name: "scan.pdf", mimeType: "application/pdf", buffer: Buffer.alloc(1536 * 1024, 120) });
  check(large === "The file 'scan.pdf' is larger than 1 MB. Nothing was saved.", `the limit is named (${large})`);
  const program = await refusedFile({ name: "tool.exe", mimeType: "application/octet-stream", buffer: Buffer.from("MZ") });
  check(program === "The file 'tool.exe' is not of a type that can be attached (pdf, png, jpg, txt). Nothing was saved.",
    `the types are named (${program})`);
  const rows = () => Number(execFileSync(env("WEB_DESKTOP_REGISTRATIONS_FIXTURE"),
    ["--count", installation.prefix, table], { env: installation.env }).toString().trim());
  check(rows() === 0, "nothing was stored");

  // The attachment taken, and sent.
  await page.setInputFiles("#Evidence", { name: "ladder photo.png", mimeType: "image/png",
    buffer: Buffer.from("\x89PNG\r\n\x1a\n a photo of the ladder", "binary") });
  await page.screenshot({ path: screenshotFile("journey-registrations-fill"), fullPage: true });
  await Promise.all([page.waitForLoadState("load"), page.click("input[name='JXSend']")]);
  check(!(await message(page)).includes("could not"), `no warning (${await message(page)})`);
  check(rows() === 1, `one registration stored (${rows()})`);
  await follow(page, page.locator("aside.rightpanel a", { hasText: "My registrations" }));
  const mine = page.locator("main.workspace tr", { hasText: "Ladder slipped" });
  check((await mine.count()) === 1, "her registration is listed");
  check((await mine.innerText()).includes("2 of 2"), `at step 2 of 2 (${await mine.innerText()})`);

  // arne is told by mail, with the link to the registration.
  await waitFor(() => smtp.mails.text.includes("arne@example.org"), `arne is mailed (${smtp.mails.text.slice(0, 400)})`);
  const encoded = smtp.mails.text.match(/To: arne@example\.org[\s\S]*?base64\n[^\n]*\n\n([A-Za-z0-9+/=\n]+)\n-{5,}/);
  const mail = encoded ? Buffer.from(encoded[1].replace(/\n/g, ""), "base64").toString() : "";
  const link = (mail.match(/href="([^"]+)"/) || [])[1]?.replaceAll("&amp;", "&");
  check(mail.includes("Dear Arne Berg, Jane Doe reported an incident") && link?.includes("WP=DA"),
    `the report's text with the link (${mail || smtp.mails.text.slice(0, 1200)})`);

  // arne: the registration that awaits him, its attachment, and his approval.
  const approverProblems = [];
  const arne = await userPage(browser, server, "arne", approverProblems);
  await arne.page.goto(folderList(4));
  check(await h1(arne.page) === "Incidents - Registrations that await my approval", `his list (${await h1(arne.page)})`);
  check((await arne.page.locator("aside.rightpanel a", { hasText: "Registrations that await my approval (1)" }).count()) === 1,
    "his panel counts it");
  const awaiting = arne.page.locator("main.workspace tr", { hasText: "Ladder slipped" });
  check((await awaiting.count()) === 1, "it awaits him");
  // He follows the mail's link to it.
  await arne.page.goto(link);
  const opened = arne.page.url();
  check(await arne.page.inputValue("#Summary") === "Ladder slipped", "the stored summary");
  check(await arne.page.inputValue("#Injured") === "1", "the stored number");
  check(await arne.page.inputValue("#OccurredOn") === day, `the stored date (${await arne.page.inputValue("#OccurredOn")})`);
  check(await arne.page.isChecked("#Reported"), "the stored check box");
  check(await arne.page.locator("#Summary").isDisabled(), "jdoe's fields are closed to him");
  await arne.page.screenshot({ path: screenshotFile("journey-registrations-approve"), fullPage: true });
  const attachment = arne.page.locator("main.workspace a[href*='Attachments']");
  check((await attachment.count()) === 1 && (await attachment.innerText()).trim() === "ladder photo.png",
    `the attachment's link (${await attachment.count()})`);
  const download = await arne.context.request.get(new URL(await attachment.getAttribute("href"), opened).toString());
  check(download.status() === 200 && (await download.text()).includes("a photo of the ladder"),
    `the attachment downloads (${download.status()})`);

  // A second approval of the same registration, from another browser of the reviewer's that
  // opened it at the same moment: the one that comes first wins, the other is told.
  const other = await userPage(browser, server, "arne", approverProblems);
  const second = other.page;
  await second.goto(opened);
  check((await second.locator("input[name='JXApprove']").count()) === 1, "the second browser may approve too");
  await Promise.all([arne.page.waitForLoadState("load"), arne.page.click("input[name='JXApprove']")]);
  const said = await message(arne.page);
  check(said.includes("You have now approved a registration based on the form 'Incident report'") && said.includes("closed"),
    `the closing message (${said})`);
  await Promise.all([second.waitForLoadState("load"), second.click("input[name='JXApprove']")]);
  const late = await message(second);
  check(late === "The registration has already been processed by you or one of the other approvers",
    `the late approval is refused (${late})`);
  check(rows() === 2, `the approval added the closing row, the late one nothing (${rows()})`);
  await other.context.close();
  await arne.page.goto(folderList(4));
  check((await arne.page.locator("main.workspace tr", { hasText: "Ladder slipped" }).count()) === 0, "nothing awaits him any more");
  // His list of what he approved holds it; he opens it from there.
  await arne.page.goto(folderList(5));
  const approvedByHim = arne.page.locator("main.workspace tr", { hasText: "Ladder slipped" });
  check((await approvedByHim.count()) === 1, `among the registrations he approved (${await h1(arne.page)})`);
  await follow(arne.page, approvedByHim.locator("a[href*='WP=DA']").first());
  check(await arne.page.inputValue("#Summary") === "Ladder slipped", "arne opens it again");
  check((await arne.page.locator("input[name='JXApprove']").count()) === 0, "closed: no approval buttons");

  // jdoe: her registration is closed, and opens with what she typed.
  await page.goto(folderList(99));
  check(await h1(page) === "Incidents - Completed registrations", `her completed registrations (${await h1(page)})`);
  const closed = page.locator("main.workspace tr", { hasText: "Ladder slipped" });
  check((await closed.count()) === 1, "it is among them");
  check((await closed.innerText()).includes("Closed") && (await closed.innerText()).includes("arne - Arne Berg"),
    `closed, by arne (${await closed.innerText()})`);
  await follow(page, closed.locator("a[href*='WP=DA']").first());
  check(await page.inputValue("#Summary") === "Ladder slipped", "jdoe opens it");
  check(await page.isChecked("#Reported"), "with her check box");
  await page.screenshot({ path: screenshotFile("registrations-from-desktop"), fullPage: true });

  // The registrations module of the desktop lists it to Admin, closed, with what jdoe typed.
  const listed = JSON.parse(execFileSync(env("WEB_DESKTOP_REGISTRATIONS_FIXTURE"),
    ["--list", installation.prefix, numbers.folder], { env: installation.env }).toString());
  const shown = listed.filter((r) => r.Summary === "Ladder slipped" && r.JXActive === "True");
  check(shown.length === 1 && shown[0].Injured === "1" && shown[0].Reported === "True" && shown[0].JXStatus === "Closed"
    && /^TOVM\d+F\d+S\d+CEvidence\.png$/.test(shown[0].Evidence), `the desktop's list (${JSON.stringify(listed)})`);
  check(problems.length === 0, `no script errors or failed loads for jdoe (${problems})`);
  check(approverProblems.length === 0, `no script errors or failed loads for arne (${approverProblems})`);
  await context.close();
  await arne.context.close();
} finally {
  if (browser) await browser.close();
  if (server) await stopTovweb(server);
  if (smtp) smtp.child.kill();
  rmSync(dir, { recursive: true, force: true });
}
