#!/usr/bin/env python3
# make_tables.py: writes resources/Data/tea.csv, role.csv (CR row separators) and buy.json
#
# story.json, level.json and talk.json are written by hand; this script reads talk.json so that
# each dialogue group is carried by the customer who speaks in it.
#
#   python3 tools/make_tables.py             write the three tables
#   python3 tools/make_tables.py --estimate  print the shop's income over the first hour
#
# Income estimate (what --estimate prints; seeds 1-5 agree within a few minutes):
# a visit row comes about every 18 s (1 + 1 + 15 s of the visit loop, plus walking while the
# middle place is taken) with 2.75 customers on average, so about 9 cups a minute. Each cup
# earns price - cost of its tea's current grade, and the player upgrades as soon as a tea has
# sold enough cups. Starting from the first idle payout (balance 11000):
#   - the first ten minutes earn 100-400 a minute, while the teas climb to grade 3-4;
#   - from about minute 20 the first teas are at grade 5 and the shop earns 2000-3500 a minute;
#   - the balance passes 101000 (the proposal plus the 1000 kept for making tea) after 47-50
#     minutes and reaches 140000-150000 after an hour, which leaves some 40000 for cars and
#     houses on the way.
# Idle earnings (1000 an hour away) hardly matter next to this. "allMoney" grows by the balance
# at every change of money, about 2 x balance per cup, so the unlock conditions are large
# numbers: types 3-7 open after roughly 1, 5, 15, 25 and 35 minutes.
import json
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Data")

# Tea types: (type, [(name, cost, price) per grade 1-5], condition of grade 1).
# Icons are "tea_<type>_<grade>" under resources/Milkytea/.
TEAS = [
    (1, [("珍珠奶茶", 3, 8), ("双份珍珠奶茶", 6, 18), ("黑糖珍珠奶茶", 12, 40),
         ("鲜奶珍珠奶茶", 25, 110), ("招牌珍珠奶茶", 45, 230)], 0),
    (2, [("椰果奶茶", 3, 9), ("椰果双拼奶茶", 6, 20), ("椰奶冻奶茶", 12, 45),
         ("生椰奶茶", 25, 120), ("招牌生椰拿铁", 50, 250)], 0),
    (3, [("芋圆奶茶", 8, 25), ("芋泥奶茶", 15, 50), ("芋泥波波奶茶", 30, 110),
         ("芋泥啵啵鲜奶", 60, 280), ("招牌芋泥三重奏", 100, 520)], 150000),
    (4, [("杨枝甘露", 12, 40), ("芒果杨枝甘露", 25, 80), ("西柚杨枝甘露", 45, 170),
         ("椰奶杨枝甘露", 80, 400), ("至尊杨枝甘露", 140, 750)], 1000000),
    (5, [("草莓奶昔", 15, 50), ("芝士莓莓", 30, 100), ("芝士草莓鲜奶", 55, 210),
         ("满杯芝士莓莓", 100, 480), ("招牌芝士莓莓", 170, 900)], 4000000),
    (6, [("黑糖鹿丸", 20, 60), ("黑糖鹿丸鲜奶", 35, 120), ("黑糖脏脏茶", 65, 250),
         ("黑糖鹿丸厚乳", 120, 580), ("招牌黑糖鹿丸", 200, 1050)], 9000000),
    (7, [("星柚之恋", 25, 80), ("星柚之恋·加冰", 45, 150), ("星柚之恋·满杯", 80, 300),
         ("星柚之恋·心动", 140, 700), ("星柚之恋·一生", 240, 1250)], 18000000),
]
# Cups of a type sold (in all) before the next grade is offered; grade 5 keeps the last value.
UPGRADES = [5, 14, 28, 48, 80]
# Later grades of a type need a little more of the running total than grade 1; small enough that
# the total has always passed it by the time the cups for the upgrade are sold.
GRADE_CONDITION_STEP = [0, 20000, 60000, 150000, 300000]

# Roles: (id, name, icon under RoleIcon/, figure index in the shop's list of customer figures).
GIRL = 1
ROLES = [
    (1, "杨小柚", "role_xiaoyou", 0),
    (2, "王阿姨", "role_wangayi", 1),
    (3, "阿杰", "role_ajie", 2),
    (4, "快递小哥", "role_kuaidi", 3),
    (5, "小胖", "role_xiaopang", 4),
    (6, "李老板", "role_lilaoban", 5),
    (7, "丽姐", "role_lijie", 6),
    (8, "张爷爷", "role_zhangyeye", 7),
    (9, "萌萌", "role_mengmeng", 8),
    (10, "周哥", "role_zhouge", 9),
    (11, "小美", "role_xiaomei", 10),
    (12, "花店阿花", "role_ahua", 11),
    (13, "刘老师", "role_liulaoshi", 12),
    (14, "健身教练大壮", "role_dazhuang", 13),
]
# Everyday customers: everyone but the girl and her friend, who only come with their dialogues.
CUSTOMERS = [2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14]

FIRST_BUY_ID = 1001
ROW_COUNT = 330          # the visit loop needs a row for every start index up to 314
SHOP_ROWS = 20           # rows replayed until every level is passed
# Groups 1-20 go one per row into rows 1-20; 21 and on follow from row 21, the girl's groups
# spread out so that they last about as long as saving for the proposal takes.
GIRL_GROUP_ROWS = [25, 32, 40, 50, 62, 75, 90, 105, 120, 140, 160, 185]


def tea_rows():
    rows = []
    next_id = 1
    for tea_type, grades, condition in TEAS:
        for grade, (name, cost, price) in enumerate(grades, start=1):
            assert cost < price
            rows.append([next_id, tea_type, name, grade, cost, price, "tea_%d_%d" % (tea_type, grade),
                         condition + GRADE_CONDITION_STEP[grade - 1], UPGRADES[grade - 1]])
            next_id += 1
    return rows


def write_csv(path, header, rows):
    # CR between rows and no line end after the last one.
    lines = [",".join(header)] + [",".join(str(cell) for cell in row) for row in rows]
    for line in lines:
        assert "\r" not in line and "\n" not in line
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\r".join(lines))


def group_carriers(talk_rows):
    # The first right-hand speaker of each group walks in with it.
    carriers = {}
    for row in talk_rows:
        group, role = int(row["talk"]), int(row.get("role") or 0)
        if role and group not in carriers:
            carriers[group] = role
    return carriers


def buy_rows(carriers):
    groups = sorted(carriers)
    talk_at = {}  # row number (1-based) -> group
    shop_groups = [g for g in groups if g <= SHOP_ROWS]
    for g in shop_groups:
        talk_at[g] = g
    later = [g for g in groups if g > SHOP_ROWS]
    girl_groups = [g for g in later if g >= 25]
    for i, g in enumerate(g for g in later if g < 25):
        talk_at[SHOP_ROWS + 1 + i] = g
    assert len(girl_groups) <= len(GIRL_GROUP_ROWS)
    for row, g in zip(GIRL_GROUP_ROWS, girl_groups):
        talk_at[row] = g

    # Seeds are tried in turn until the replayed rows 1-20 also keep the gap across their wrap.
    for seed in range(1000):
        rows = fill_rows(talk_at, carriers, random.Random(seed))
        if gaps_ok(rows[:SHOP_ROWS] * 2):
            return rows
    raise SystemExit("no seed keeps the customers apart")


def side_roles(row):
    return [int(row[k]) for k in ("role1", "role3") if row[k] != "0"]


def all_roles(row):
    return [int(row[k]) for k in ("role1", "role2", "role3") if row[k] != "0"]


def gaps_ok(rows):
    # The middle customer is waited for before the next visit; the other two are not.
    return all(not set(side_roles(rows[i])) & set(all_roles(rows[j])) for i in range(len(rows))
               for j in (i + 1, i + 2) if j < len(rows))


def fill_rows(talk_at, carriers, rng):
    rows = []
    recent = []  # the side customers of each row so far
    for n in range(1, ROW_COUNT + 1):
        row = {"id": str(FIRST_BUY_ID + n - 1), "role1": "0", "role2": "0", "role3": "0"}
        rows.append(row)
        # The loop may jump from the last row to any row after 20: two empty visits at the end
        # keep the figures of the last visit apart from whoever comes next.
        if n > ROW_COUNT - 2:
            continue
        middle = carriers[talk_at[n]] if n in talk_at else 0
        # A figure sent again before it has walked out would leave its place taken for good, so a
        # side customer skips the next two rows (and the two before a row that needs it as
        # carrier). The middle one is safe: the next visit waits until it has left.
        taken = {r for roles in recent[-2:] for r in roles}
        taken |= {carriers[talk_at[k]] for k in (n + 1, n + 2) if k in talk_at}
        taken.add(middle)
        pool = [r for r in CUSTOMERS if r not in taken]
        rng.shuffle(pool)
        first = pool[0]
        if not middle:
            middle = pool[1]
        third = pool[2] if rng.random() < 0.75 else 0
        row.update({"role1": str(first), "role2": str(middle), "role3": str(third)})
        # Dialogues go with the middle customer: the loop waits while the middle place is taken,
        # so no other dialogue is handed over before this one ends.
        if n in talk_at:
            row["talk2"] = str(talk_at[n])
        recent.append(side_roles(row))
    assert gaps_ok(rows)
    return rows


def write_json(path, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def estimate(rows, teas, minutes=60, seconds_per_row=18.0, seed=1):
    rng = random.Random(seed)
    by_type = {}
    for t in teas:
        by_type.setdefault(t[1], {})[t[3]] = t
    grade = {k: 1 for k in by_type}
    sold = {k: 0 for k in by_type}
    money, all_money = 1000, 0

    def change(amount):
        nonlocal money, all_money
        money += amount
        if money >= 0:
            all_money += money

    change(10000)  # the first idle payout
    t, index, report = 0.0, 0, []
    next_minute = 1
    while t < minutes * 60:
        row = rows[index % SHOP_ROWS] if t < 0 else rows[index % len(rows)]
        for key in ("role1", "role2", "role3"):
            if int(row.get(key) or 0) == 0:
                continue
            sellable = [by_type[k][grade[k]] for k in sorted(by_type) if by_type[k][grade[k]][7] <= all_money]
            tea = rng.choice(sellable)
            change(-tea[4])
            change(tea[5])
            sold[tea[1]] += 1
            if grade[tea[1]] < 5 and sold[tea[1]] >= tea[8]:
                grade[tea[1]] += 1
        index += 1
        t += seconds_per_row
        while t >= next_minute * 60:
            report.append((next_minute, money, all_money, dict(grade)))
            next_minute += 1
    return report


def main():
    teas = tea_rows()
    with open(os.path.join(ROOT, "talk.json"), encoding="utf-8") as f:
        carriers = group_carriers(json.load(f))
    rows = buy_rows(carriers)
    if "--estimate" in sys.argv:
        for minute, money, all_money, grades in estimate(rows, teas):
            if minute % 5 == 0 or minute <= 3:
                print("minute %2d: balance %7d  allMoney %11d  grades %s" %
                      (minute, money, all_money, " ".join(str(grades[k]) for k in sorted(grades))))
        return
    write_csv(os.path.join(ROOT, "tea.csv"),
              ["id", "type", "name", "level", "cost", "price", "icon", "condition", "upGrade"], teas)
    write_csv(os.path.join(ROOT, "role.csv"), ["id", "name", "icon", "index"], [list(r) for r in ROLES])
    write_json(os.path.join(ROOT, "buy.json"), rows)


if __name__ == "__main__":
    main()
