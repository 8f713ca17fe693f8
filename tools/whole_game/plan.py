# plan.py: the order of the whole journey, read by make.py (chapters, dialogues, shop visits)
add('# whole_game.txt: a new player from a fresh install through the whole story: the real-name panel,',
    '# the tea shop with its dialogues and earnings, every level in story order, every diary page,',
    '# the car-and-house shop and the proposal')
add('prefs clear', 'launch', 'expect screen StartUI')
add('# A fresh device meets the real-name panel over the start button.')
add('expect shown RealNamePanel', 'type cardFidld 11010519491231002X', 'tap checkBtn', 'expect toast 验证成功',
    'expect hidden RealNamePanel', 'wait 1.2')
add('', '# ' + '=' * 60, '# Opening day of the tea shop', '# ' + '=' * 60)
add('tap StartBtn', 'expect screen TeaUI', 'expect pref FirstLunch 1000', 'expect text moneyText 1000',
    'expect text gjMoneyText +10000', 'expect shown finger3', 'expect hidden finger2', 'tap moneyBtn',
    'expect text moneyText 11000', 'expect hidden moneyBtn')
dialogue(1)
dialogue(2)
add('# The story button works since the first earnings were collected; its finger points at it.')
add('expect shown finger2', 'tap storyBtn')
add('# The first level is open to play: it wears the play mark, not a lock.', 'expect screen StoryUI',
    'expect hidden Level1Btn/lvLock', 'expect shown Level1Btn/lvNext', 'expect shown Level2Btn/lvLock')
chapter(1)
diary(1)
add('# Back to the shop: the regulars talk about the girl who came in out of the rain.')
add('tap TopBar/backBtn', 'expect screen TeaUI')
for n in range(3, 13): dialogue(n)
add('tap storyBtn')
chapter(2)
add('# The chapter ends in the tea shop.', 'expect screen TeaUI')
add('# Now that they are together, her best friend comes to look him over.')
for n in range(13, 19): dialogue(n)
add('# The first car, paid from the shop\'s takings.')
add('tap shopBtn', 'expect screen ShopUI', 'expect shown carRoot', 'tap item1/itemBuy', 'expect pref shopId1 1000',
    'expect shown item1/ownedObj', 'tap levelBtn')
diary(2)
chapter(3)
diary(3)
chapter(4)
add('# The chapter ends in the tea shop; a few rounds of customers pay for a first home.', 'expect screen TeaUI')
add('wait 300', 'tap shopBtn', 'expect screen ShopUI', 'tap houseBtn', 'tap item101/itemBuy',
    'expect pref shopId101 1000', 'expect shown item101/ownedObj', 'tap levelBtn')
diary(4)
chapter(5)
diary(5)
chapter(6)
add('# The chapter ends in the tea shop.', 'expect screen TeaUI')
add('# After the visit to her parents: 阿杰 hears of the proposal, 王阿姨 of the parents.')
for n in range(19, 21): dialogue(n)
add('tap storyBtn')
diary(6)
chapter(7)
diary(7)
if chapter(8):
    add('# The last chapter ends in the tea shop; with every level passed the story button works at once.',
        'expect screen TeaUI', 'expect hidden finger2', 'tap storyBtn')
    diary(8)
    add('tap TopBar/backBtn', 'expect screen TeaUI')
    add('', '# ' + '=' * 60, '# After the story: the tea shop until the proposal', '# ' + '=' * 60)
    add('# The visits go on after the last one the player saw: her friend 小美 comes back to say she will come, then she does.')
    for n in range(21, 26): dialogue(n)
    dialogue(26)
    add('# She stays in the shop now, and the first finger points at her.', 'expect shown girl', 'expect shown finger1')
    for n in range(27, 37): dialogue(n)
    add('# Every tea that has sold enough cups is upgraded; the step to the fourth grade plays a video.')
    ups = 0
    while ups < 40:
        key = K('upgrade', S)
        if key not in waits:
            waits[key] = run(S + ['tap gradButton', 'wait 6'])[0] == 0
            json.dump(waits, open(CACHE, 'w'), indent=1)
        if not waits[key]: break
        add('tap gradButton', 'wait 6'); ups += 1
    add('# The shop keeps selling until the proposal can be paid and the shop still has its working money.')
    w = probe_ok(S, 'savings', ['expect pref moneyKey >= 101000'], [600 * k for k in range(1, 80)])
    add('wait %g' % w, 'expect pref moneyKey >= 101000')
    add('tap girl', 'expect screen ProposeUI', 'expect shown keepOutObj', 'tap buyBtn', 'expect pref ProposeUI 1000',
        'expect hidden keepOutObj', 'expect shown Role01', 'tap roleBtn01', 'expect shown Role02', 'tap roleBtn02',
        'expect shown Role03', '# The last stage plays a video; then the way back to the shop is open.', 'wait 6',
        'tap shopBtn', 'expect screen TeaUI', 'expect shown girl')
