# Generates the shipped configuration tables under assets/DataConfig; after a change, re-run it and the
# content check (ctest -R ContentCheck).
import json, os, math
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'DataConfig')
os.makedirs(OUT, exist_ok=True)

def dump(name, rows):
    with open(os.path.join(OUT, name + '.json'), 'w', encoding='utf-8') as f:
        f.write('[\n')
        f.write(',\n'.join('  ' + json.dumps(r, ensure_ascii=False) for r in rows))
        f.write('\n]\n')

GEAR_UNLOCK = {1: 1, 2: 1, 3: 5, 4: 15, 5: 25, 6: 40}
items = []
def item(itemId, name, level, itype, price, w, h, desc, weight, corr=0, unlock=0, show=False):
    items.append(dict(itemName=name, itemId=itemId, level=level, itemType=itype, price=price, width=w, height=h,
                      isFloating=False, imgSrc='Images/Item/' + name,
                      showImgSrc=('Images/Collection/' + name) if show else '',
                      searchedSoundSrc='Audios/其他/searched_rare' if level >= 5 else 'Audios/其他/searched_normal',
                      correlationId=corr, description=desc, weight=round(weight, 2), unlockPlayerLevel=unlock))

# ---- ordinary items: per type, levels 1..5 four each, level 6 three (the collection) ----
ORD = {
 '材料工具': ('可用于特勤处设施建设的材料或工具。', [
   ['螺丝钉', '胶带', '铁丝', '破布'], ['扳手', '钳子', '电线', '铁锤'], ['电钻', '焊枪', '万用表', '液压钳'],
   ['精密螺丝刀组', '工业胶水', '钛合金板', '高强度绳索'], ['军用工具箱', '高压气瓶', '精密轴承', '碳纤维板'],
   ['纳米涂层材料', '超导线圈', '稀土磁体']]),
 '电子产品': ('一件电子产品，拆开后有不少值钱的零件。', [
   ['旧电池', '耳机', '充电线', '遥控器'], ['收音机', '对讲机', '移动电源', '电子表'], ['旧手机', '平板电脑', '显卡', '路由器'],
   ['笔记本电脑', '卫星电话', '军用对讲机', '固态硬盘'], ['服务器主板', '加密通讯器', '热成像仪', '无人机'],
   ['量子芯片', '军用雷达组件', '卫星定位终端']]),
 '贵重物品': ('贵重的财物，可以卖出不错的价钱。', [
   ['硬币', '旧钱包', '打火机', '铜线'], ['银戒指', '怀表', '香水', '银币'], ['金戒指', '机械手表', '珍珠项链', '金币'],
   ['金条', '钻石耳钉', '翡翠手镯', '古董相机'], ['金砖', '红宝石', '蓝宝石', '名画'],
   ['皇冠', '黄金雕像', '钻石项链']]),
 '家用物品': ('日常家居用品，总有人愿意收购。', [
   ['牙刷', '肥皂', '毛巾', '纸杯'], ['台灯', '水壶', '闹钟', '雨伞'], ['电饭煲', '咖啡机', '吹风机', '微波炉'],
   ['空气净化器', '扫地机器人', '保温箱', '电暖器'], ['智能音箱', '投影仪', '古董花瓶', '按摩椅'],
   ['黄金茶具', '古董座钟', '象牙棋盘']]),
 '医疗物品': ('医疗用品，不能直接使用，但医疗站高价回收。', [
   ['棉签', '创可贴', '消毒酒精', '口罩'], ['体温计', '血压计', '听诊器', '药瓶'], ['抗生素', '葡萄糖注射液', '手术刀', '止血钳'],
   ['呼吸机部件', '血清', '骨科钢板', '医用显微镜'], ['心脏起搏器', '人工关节', '基因试剂', '特效药'],
   ['稀有血清', '实验性疫苗', '纳米医疗机器人']]),
 '食物': ('可以长期保存的食物或饮品。', [
   ['饼干', '矿泉水', '方便面', '罐头'], ['巧克力', '能量饮料', '牛肉干', '咖啡豆'], ['蜂蜜', '红酒', '压缩饼干', '茶叶'],
   ['鱼子酱', '松露', '陈年白酒', '燕窝'], ['年份红酒', '顶级茶饼', '极品人参', '冬虫夏草'],
   ['百年佳酿', '龙涎香', '千年灵芝']]),
 '珍惜物品': ('稀有的收藏品，收藏家们梦寐以求。', [
   ['旧邮票', '明信片', '老照片', '纪念徽章'], ['古钱币', '旧唱片', '签名卡片', '旧地图'], ['古董怀表', '收藏刀具', '限量手办', '古籍残页'],
   ['青铜器', '古董瓷碗', '名人手稿', '稀有邮票'], ['古董油画', '玉玺', '化石'],
   ['恐龙蛋化石', '失落的王冠', '星辰陨石']]),
}
BASE_PRICE = {1: 600, 2: 3000, 3: 12000, 4: 40000, 5: 110000, 6: 380000}
SIZES = {1: [(1, 1), (1, 1), (1, 2), (1, 1)], 2: [(1, 1), (2, 1), (1, 2), (1, 1)], 3: [(2, 1), (2, 2), (1, 2), (1, 1)],
         4: [(2, 2), (1, 2), (2, 1), (2, 2)], 5: [(2, 2), (2, 3), (1, 1), (3, 2)], 6: [(2, 2), (2, 2), (1, 1)]}
nextId = 1
for itype, (desc, levels) in ORD.items():
    for lv, names in enumerate(levels, start=1):
        for k, name in enumerate(names):
            w, h = SIZES[lv][k % len(SIZES[lv])]
            cells = w * h
            price = int(BASE_PRICE[lv] * (1 + 0.15 * k) * (0.8 + 0.2 * cells)) // 100 * 100
            item(nextId, name, lv, itype, price, w, h, name + '。' + desc, 0.2 * cells * lv ** 0.5, show=(lv == 6))
            nextId += 1
# keys: only level 6
for name in ['办公室钥匙', '仓库钥匙', '机房钥匙', '地下室钥匙', '保险库钥匙', '军械库钥匙', '实验室钥匙', '指挥室钥匙']:
    item(nextId, name, 6, '钥匙', 150000 + 10000 * (nextId % 5), 1, 1, name + '。能打开某扇紧锁的门，收藏家愿意出高价。', 0.05)
    nextId += 1
# special items: level 6, never in the cabinet
for name, d in [('海洋之心', '传说中的蓝色宝石，海洋之心展台的镇台之宝。'), ('机密硬盘', '存有机密资料的硬盘，机密硬盘展台的核心展品。'),
                ('神秘芯片', '来历不明的芯片，据说能改变战局。'), ('加密档案', '加密的绝密档案，价值连城。')]:
    item(nextId, name, 6, '特殊物品', 560000, 2, 1, d, 0.3)
    nextId += 1
assert nextId <= 221, nextId

# ---- armour: body 1-12 (light 1-6, heavy 7-12), helmets 13-18, leg armour 19-24; items 221-244 ----
armors = []
ARM_PRICE = {1: 9000, 2: 22000, 3: 48000, 4: 95000, 5: 190000, 6: 360000}
def armor(aid, name, lv, atype, part, value, dizz, leg, bleed, consume, loss, asset, asset2=''):
    armors.append(dict(armorName=name, armorId=aid, level=lv, armorType=atype, protectedBodyPart=part, armorValue=value,
                       dizziedPossibilityInfluence=dizz, legFracturePossibilityInfluence=leg,
                       bleedPossibilityInfluence=bleed, armorRepairConsume=consume, armorRepairLoss=loss,
                       imgSrc='Images/Item/' + name, skeletonAssetName=asset, skeletonAssetName2=asset2))
LIGHT = ['帆布防弹背心', '轻型防弹衣', '警用防弹衣', '战术防弹衣', '复合防弹衣', '特种防弹衣']
HEAVY = ['加厚防弹背心', '重型防弹衣', '防暴护甲', '突击护甲', '重型复合护甲', '全覆式重甲']
HELM = ['棒球帽', '防暴头盔', '战术头盔', '防弹头盔', '重型防弹头盔', '特种作战头盔']
LEGS = ['护膝', '轻型护腿', '战术护腿', '防弹护腿', '重型护腿', '特种腿甲']
LIGHT_V = [30, 50, 70, 85, 105, 130]; HEAVY_V = [40, 60, 80, 100, 120, 150]
for i in range(6):
    lv = i + 1
    armor(lv, LIGHT[i], lv, '防弹衣', '躯干', LIGHT_V[i], 0, 0, -0.02 * lv, 1 + i // 2, 1 + i // 2,
          'role/clothing_%d' % lv, 'role/abdomen_%d' % lv)
for i in range(6):
    lv = i + 1
    armor(6 + lv, HEAVY[i], lv, '防弹衣', '躯干', HEAVY_V[i], 0, 0.02, -0.03 * lv, 2 + i // 2, 2 + i // 2,
          'role/clothing_%d' % (6 + lv), 'role/abdomen_%d' % (6 + lv))
for i in range(6):
    lv = i + 1
    armor(12 + lv, HELM[i], lv, '头盔', '头部', round(0.05 + 0.07 * i, 2), round(-0.04 * lv, 2), 0, 0, 1, 1,
          'role/helmet_%d' % lv)
for i in range(6):
    lv = i + 1
    armor(18 + lv, LEGS[i], lv, '腿甲', '四肢', round(0.05 + 0.06 * i, 2), 0, round(-0.03 * lv, 2), 0, 1, 1,
          'role/leg_armor_%d' % lv)
for a in armors:
    t = a['armorType']
    factor = {'防弹衣': 1.0, '头盔': 0.7, '腿甲': 0.6}[t] * (1.15 if a['armorId'] in range(7, 13) else 1.0)
    size = {'防弹衣': (3, 3), '头盔': (2, 2), '腿甲': (2, 2)}[t]
    desc = {'防弹衣': '身体护甲，护甲值%d，护甲等级%d。' % (a['armorValue'], a['level']),
            '头盔': '头部护具，减少%d%%爆头伤害。' % round(a['armorValue'] * 100),
            '腿甲': '腿部护具，减少%d%%四肢伤害。' % round(a['armorValue'] * 100)}[t]
    item(220 + a['armorId'], a['armorName'], a['level'], '护甲', int(ARM_PRICE[a['level']] * factor) // 100 * 100,
         size[0], size[1], desc, {'防弹衣': 6, '头盔': 1.5, '腿甲': 2}[t] * (0.8 + 0.1 * a['level']),
         corr=a['armorId'], unlock=GEAR_UNLOCK[a['level']])

# ---- weapons 1-20, items 245-264 ----
weapons = []
WEAPON_PRICE = {1: 12000, 2: 30000, 3: 65000, 4: 130000, 5: 250000, 6: 420000}
def weapon(wid, name, lv, wtype, atype, body, arm, rate, rng, scatter, head, limb, move, clip, reload, prices,
           pellets=1, size=(3, 2), anim=0, bullet=0.1, standRange=5, standScatter=-2, runDelay=0.15, trig=0.0):
    weapons.append(dict(
        weaponName=name, weaponId=wid, weaponType=wtype, bodyAttack=body, armorAttack=arm, attackRate=rate,
        attackType=atype, bulletSize=bullet, attackRange=rng, outofRangeAttackBonus=-0.5, scatteringAngle=scatter,
        headShotRate=head, headShotAttackBonus=0.5, limbsHitRate=limb, limbsHitAttackBonus=-0.2,
        attackingMoveSpeedInfluence=move, runingShotDelay=runDelay, triggerDelay=trig,
        standingExtraAttackRange=standRange, standingExtraScatteringAngle=standScatter, clipCapacity=clip,
        basicLoadBulletTime=reload, loadBulletSpeed=1.0, skeletonAssetName='role/gun_%d' % wid,
        attackAnimationName='attack_%d' % anim, walkArmAnimationName='walk_arm%d' % anim,
        lv2BulletPrice=prices[0], lv3BulletPrice=prices[1], lv4BulletPrice=prices[2], lv5BulletPrice=prices[3],
        lv6BulletPrice=prices[4],
        **{'lv%dBulletImageSrc' % n: 'Images/Bullet/子弹%d' % n for n in range(1, 8)},
        **{'lv%dBulletPelletCount' % n: pellets for n in range(1, 8)}))
    item(244 + wid, name, lv, '武器', int(WEAPON_PRICE[lv] * (0.9 + 0.05 * size[0] * size[1] / 2)) // 100 * 100,
         size[0], size[1], '%s，伤害%d，护甲伤害%d，射速%d发/分钟，弹匣容量%d。' % (
             '霰弹枪' if '霰弹' in name else ('机枪' if '机枪' in name else wtype), body, arm, rate, clip),
         0.6 * size[0] * size[1], corr=wid, unlock=GEAR_UNLOCK[lv])
P_PISTOL = [3, 6, 12, 25, 50]; P_SMG = [4, 8, 16, 32, 64]; P_RIFLE = [6, 12, 24, 48, 96]
P_SHOT = [20, 40, 80, 160, 320]; P_MG = [5, 10, 20, 40, 80]; P_SNIPER = [30, 60, 120, 240, 480]
weapon(1, '制式手枪', 1, '手枪', '自动', 22, 16, 240, 40, 6, 0.12, 0.25, -0.05, 12, 1.4, P_PISTOL, size=(2, 1), anim=0)
weapon(2, '战术手枪', 3, '手枪', '自动', 28, 22, 260, 42, 5, 0.14, 0.25, -0.05, 15, 1.3, P_PISTOL, size=(2, 1), anim=0)
weapon(3, '重型左轮', 5, '手枪', '栓动', 60, 45, 90, 45, 4, 0.18, 0.22, -0.08, 6, 2.2, P_PISTOL, size=(2, 1), anim=0)
weapon(4, '轻型冲锋枪', 2, '冲锋枪', '自动', 18, 14, 750, 42, 9, 0.1, 0.28, -0.15, 30, 2.0, P_SMG, anim=1)
weapon(5, '紧凑冲锋枪', 3, '冲锋枪', '自动', 20, 16, 800, 44, 8, 0.1, 0.27, -0.15, 32, 2.0, P_SMG, anim=1)
weapon(6, '入门冲锋枪', 1, '冲锋枪', '自动', 16, 12, 700, 40, 10, 0.1, 0.3, -0.15, 25, 2.2, P_SMG, anim=1)
weapon(7, '高速冲锋枪', 4, '冲锋枪', '自动', 21, 18, 900, 45, 8, 0.11, 0.26, -0.15, 35, 1.9, P_SMG, anim=1)
weapon(8, '精英冲锋枪', 6, '冲锋枪', '自动', 24, 22, 950, 48, 7, 0.12, 0.25, -0.12, 40, 1.8, P_SMG, anim=1)
weapon(9, '制式步枪', 2, '步枪', '自动', 26, 22, 550, 55, 6, 0.13, 0.25, -0.25, 30, 2.5, P_RIFLE, size=(4, 2), anim=2)
weapon(10, '突击步枪', 3, '步枪', '自动', 28, 25, 600, 58, 6, 0.14, 0.24, -0.25, 30, 2.4, P_RIFLE, size=(4, 2), anim=2)
weapon(11, '战斗步枪', 4, '步枪', 'N连发', 34, 30, 500, 62, 5, 0.15, 0.23, -0.28, 25, 2.6, P_RIFLE, size=(4, 2), anim=2)
weapon(12, '重型步枪', 5, '步枪', '自动', 36, 34, 560, 64, 5, 0.15, 0.22, -0.3, 30, 2.6, P_RIFLE, size=(4, 2), anim=2)
weapon(13, '精锐突击步枪', 6, '步枪', '自动', 38, 38, 620, 66, 4, 0.16, 0.22, -0.28, 35, 2.4, P_RIFLE, size=(4, 2), anim=2)
weapon(14, '泵动霰弹枪', 3, '步枪', '栓动', 90, 40, 70, 30, 18, 0.08, 0.3, -0.3, 6, 3.0, P_SHOT, pellets=6,
       size=(4, 2), anim=2, standRange=2, standScatter=-3)
weapon(15, '连发霰弹枪', 5, '步枪', '自动', 110, 55, 150, 32, 16, 0.08, 0.3, -0.3, 8, 3.0, P_SHOT, pellets=6,
       size=(4, 2), anim=2, standRange=2, standScatter=-3)
weapon(16, '轻机枪', 4, '步枪', '自动', 26, 26, 700, 58, 9, 0.1, 0.28, -0.45, 80, 4.5, P_MG, size=(5, 2), anim=2)
weapon(17, '重机枪', 6, '步枪', '自动', 32, 34, 750, 62, 8, 0.1, 0.27, -0.5, 100, 5.0, P_MG, size=(5, 2), anim=2)
weapon(18, '精确射手步枪', 3, '狙击枪', '自动', 50, 40, 180, 80, 3, 0.22, 0.2, -0.4, 10, 2.8, P_SNIPER, size=(5, 2), anim=2,
       standRange=10, standScatter=-1, runDelay=0.3)
weapon(19, '栓动狙击枪', 4, '狙击枪', '栓动', 95, 70, 50, 95, 2, 0.3, 0.15, -0.5, 5, 3.2, P_SNIPER, size=(5, 2), anim=2,
       standRange=15, standScatter=-1, runDelay=0.4)
weapon(20, '重型狙击枪', 6, '狙击枪', '栓动', 130, 110, 45, 100, 2, 0.32, 0.14, -0.55, 5, 3.5, P_SNIPER, size=(5, 2),
       anim=2, standRange=15, standScatter=-1, runDelay=0.45)

# ---- accessories: 8 kinds x 6 levels = ids 1-48, items 265-312 ----
ACC_KIND = {
 '弹夹': ['扩容弹夹', dict(clipCapacityInfluence=0.12, basicLoadBulletTime=0.05)],
 '瞄准镜': ['瞄准镜', dict(attackRange=4, headShotRate=0.01)],
 '后握把': ['后握把', dict(scatteringAngle=-0.6, attackingMoveSpeedInfluence=0.02)],
 '前握把': ['前握把', dict(scatteringAngle=-0.8, runingShotDelay=-0.01)],
 '枪管': ['加长枪管', dict(bodyAttack=1, attackRange=2)],
 '枪托': ['战术枪托', dict(standingExtraScatteringAngle=-0.5, standingExtraAttackRange=2)],
 '枪口': ['枪口制退器', dict(armorAttack=1, scatteringAngle=-0.3)],
 '战术配件': ['战术激光', dict(headShotRate=0.01, loadBulletSpeed=-0.03)],
}
ACC_PREFIX = ['简易', '改良', '精制', '专业', '军规', '特种']
ACC_PRICE = {1: 5000, 2: 12000, 3: 28000, 4: 55000, 5: 100000, 6: 180000}
accs = []
for kind, (base, mods) in ACC_KIND.items():
    for lv in range(1, 7):
        row = dict(accessoryName=ACC_PREFIX[lv - 1] + base, accessoryType=kind, level=lv)
        for key, v in mods.items():
            val = v * lv
            row[key] = int(round(val)) if key in ('bodyAttack', 'armorAttack') else round(val, 3)
        accs.append(row)
# the starting kit takes items 297 and 303: a stock and a muzzle of level 1
def pick(kind, lv):
    return next(i for i, a in enumerate(accs) if a['accessoryType'] == kind and a['level'] == lv)
for pos, (kind, lv) in [(32, ('枪托', 1)), (38, ('枪口', 1))]:
    j = pick(kind, lv)
    accs[pos], accs[j] = accs[j], accs[pos]
accessories = []
for pos, a in enumerate(accs):
    aid = pos + 1
    lv = a.pop('level')
    row = dict(accessoryName=a['accessoryName'], accessoryId=aid, accessoryType=a['accessoryType'])
    for k in ['bodyAttack', 'armorAttack', 'attackRate', 'attackRange', 'outofRangeAttackBonus', 'scatteringAngle',
              'headShotRate', 'headShotAttackBonus', 'limbsHitRate', 'limbsHitAttackBonus',
              'attackingMoveSpeedInfluence', 'runingShotDelay', 'triggerDelay', 'standingExtraAttackRange',
              'standingExtraScatteringAngle', 'clipCapacityInfluence', 'basicLoadBulletTime', 'loadBulletSpeed']:
        row[k] = a.get(k, 0)
    row['imgSrc'] = 'Images/Item/' + a['accessoryName']
    accessories.append(row)
    LABEL = {'clipCapacityInfluence': ('弹匣容量', True), 'basicLoadBulletTime': ('换弹时间', False),
             'attackRange': ('射程', False), 'headShotRate': ('爆头率', True), 'scatteringAngle': ('散射角', False),
             'attackingMoveSpeedInfluence': ('射击时移速', True), 'runingShotDelay': ('跑射延迟', False),
             'bodyAttack': ('伤害', False), 'standingExtraScatteringAngle': ('站立散射角', False),
             'standingExtraAttackRange': ('站立射程', False), 'armorAttack': ('护甲伤害', False),
             'loadBulletSpeed': ('换弹耗时', True)}
    parts = []
    for k, v in a.items():
        if k in LABEL:
            label, isPercent = LABEL[k]
            parts.append('%s%+g%s' % (label, round(v * 100, 1) if isPercent else v, '%' if isPercent else ''))
    item(264 + aid, a['accessoryName'], lv, '配件', ACC_PRICE[lv], 1, 1,
         '%s：%s。' % (a['accessoryType'] if a['accessoryType'].endswith('配件') else a['accessoryType'] + '类配件',
                    '，'.join(parts)), 0.2 + 0.05 * lv, corr=aid, unlock=GEAR_UNLOCK[lv])

# ---- props: items 329-352, 359, 360 ----
props = []
PROP_PRICE = {1: 1500, 2: 4000, 3: 9000, 4: 18000, 5: 36000, 6: 70000}
def prop(itemId, pid, name, lv, ptype, ammo, value, desc):
    props.append(dict(propName=name, propId=pid, level=lv, propType=ptype, ammunitionType=ammo, value=value,
                      imgSrc='Images/Item/' + name))
    item(itemId, name, lv, '道具', PROP_PRICE[lv], 1, 1, desc, 0.3 + 0.1 * lv, corr=pid, unlock=GEAR_UNLOCK[lv])
PROPS = [
 (329, '手雷', 3, '投掷物', 'grenade', 0, '落地后2秒爆炸，对范围内敌人造成大量伤害。'),
 (330, '手术包', 2, '手术包', 'none', 2, '可进行2次手术，治疗流血、骨折、四肢损伤和头晕。'),
 (331, '燃烧瓶', 3, '投掷物', 'molotovCocktail', 0, '落地燃起大火，持续灼烧敌人腿部。'),
 (332, '摔炮', 4, '投掷物', 'bangSnap', 0, '落地瞬间爆炸，对胸部和头部造成伤害。'),
 (333, '震撼弹', 4, '投掷物', 'highExplosiveShell', 0, '落地后短暂延迟爆炸，使敌人眩晕。'),
 (334, '绷带', 1, '治疗', 'none', 30, '简单包扎，恢复30点血量。'),
 (335, '医疗箱', 3, '治疗', 'none', 120, '恢复120点血量。'),
 (336, '战地医疗包', 4, '治疗', 'none', 200, '恢复200点血量。'),
 (337, '急救包', 2, '治疗', 'none', 60, '恢复60点血量。'),
 (338, '高级医疗箱', 5, '治疗', 'none', 320, '恢复320点血量。'),
 (339, '军用急救箱', 6, '治疗', 'none', 500, '恢复500点血量。'),
 (340, '维修胶带', 1, '护甲维修', 'none', 20, '提供20点护甲维修量。'),
 (341, '维修工具', 2, '护甲维修', 'none', 40, '提供40点护甲维修量。'),
 (342, '维修箱', 3, '护甲维修', 'none', 80, '提供80点护甲维修量。'),
 (343, '高级维修箱', 4, '护甲维修', 'none', 140, '提供140点护甲维修量。'),
 (344, '精密维修组件', 5, '护甲维修', 'none', 220, '提供220点护甲维修量。'),
 (345, '军用维修套件', 6, '护甲维修', 'none', 350, '提供350点护甲维修量。'),
 (346, '止痛片', 1, '止痛药', 'none', 1, '可止痛1次，免疫头晕和骨折带来的减益。'),
 (347, '闪光弹', 2, '投掷物', 'flashBomb', 0, '落地瞬间爆闪，使敌人命中率降低。'),
 (348, '强效止痛针', 5, '止痛药', 'none', 4, '可止痛4次，免疫头晕和骨折带来的减益。'),
 (349, '高级手术包', 4, '手术包', 'none', 4, '可进行4次手术。'),
 (350, '军用手术箱', 6, '手术包', 'none', 6, '可进行6次手术。'),
 (351, '高爆手雷', 5, '投掷物', 'grenade', 0, '威力更大的手雷，落地后2秒爆炸。'),
 (352, '集束摔炮', 6, '投掷物', 'bangSnap', 0, '多枚摔炮捆在一起，落地瞬间爆炸。'),
 (359, '止痛药', 3, '止痛药', 'none', 2, '可止痛2次，免疫头晕和骨折带来的减益。'),
 (360, '止痛喷雾', 4, '止痛药', 'none', 3, '可止痛3次，免疫头晕和骨折带来的减益。'),
]
for n, p in enumerate(PROPS, start=1):
    prop(p[0], n, *p[1:])

# ---- backpacks 1-6, items 353-358 ----
backpacks = []
BP = [('简易背包', 4, 3), ('登山背包', 4, 4), ('战术背包', 5, 4), ('突击背包', 5, 5), ('重型背包', 5, 6), ('特种背包', 5, 7)]
BP_PRICE = {1: 6000, 2: 18000, 3: 42000, 4: 85000, 5: 160000, 6: 300000}
for i, (name, w, h) in enumerate(BP):
    lv = i + 1
    backpacks.append(dict(backpackName=name, backpackId=lv, backpackType='背包', itemCapacityWidth=w,
                          itemCapacityHeight=h, equipmentCapacityWidth=2, equipmentCapacityHeight=1 + lv // 2,
                          extraClip=0, speedCut=round(0.01 * lv, 2), imgSrc='Images/Item/' + name,
                          skeletonAssetName='role/backpack_%d' % lv))
    item(352 + lv, name, lv, '背包', BP_PRICE[lv], 2 if lv < 3 else 3, 2 if lv < 4 else 3,
         '背包容量%dx%d。' % (w, h), 0.8 + 0.3 * lv, corr=lv, unlock=GEAR_UNLOCK[lv])

# ---- the two boss collectibles ----
item(361, '备用眼镜', 5, '珍惜物品', 260000, 1, 1, '风叔的备用眼镜，橙色收藏品，只会出现在风叔的死亡箱子里。', 0.1)
item(362, '备用面罩', 6, '珍惜物品', 480000, 2, 2, '岩叔的备用面罩，红色收藏品，只会出现在岩叔的死亡箱子里。', 0.4, show=True)
items.sort(key=lambda r: r['itemId'])

# ---- containers ----
containers = []
CONT = [
 (1, '抽屉柜', '(家用物品,40)(贵重物品,30)(钥匙,10)(珍惜物品,10)(材料工具,10)'),
 (2, '工具箱', '(材料工具,70)(道具,15)(电子产品,15)'),
 (3, '电脑机箱', '(电子产品,80)(材料工具,20)'),
 (4, '医疗柜', '(医疗物品,60)(道具,40)'),
 (5, '冰箱', '(食物,80)(医疗物品,20)'),
 (6, '服务器机柜', '(电子产品,70)(钥匙,15)(材料工具,15)'),
 (7, '衣柜', '(家用物品,40)(护甲,25)(背包,20)(贵重物品,15)'),
 (8, '武器箱', '(武器,55)(配件,45)'),
 (9, '弹药箱', '(道具,60)(配件,40)'),
 (10, '收藏柜', '(珍惜物品,55)(贵重物品,45)'),
 (11, '行李箱', '(家用物品,30)(贵重物品,20)(食物,20)(电子产品,20)(背包,10)'),
 (12, '快递箱', '(电子产品,25)(家用物品,25)(食物,20)(材料工具,20)(医疗物品,10)'),
 (13, '军用箱', '(武器,30)(护甲,30)(道具,25)(配件,15)'),
 (14, '档案柜', '(珍惜物品,40)(电子产品,30)(钥匙,30)'),
 (15, '急救箱', '(医疗物品,50)(道具,50)'),
 (16, '保温箱', '(食物,60)(医疗物品,40)'),
 (17, '保险箱', '(贵重物品,50)(珍惜物品,30)(钥匙,20)'),
 (18, '遗落的物资', '(道具,30)(食物,20)(医疗物品,20)(材料工具,15)(电子产品,15)'),
 (19, 'Boss的遗物', '(贵重物品,30)(珍惜物品,30)(配件,20)(武器,10)(护甲,10)'),
]
for cid, name, out in CONT:
    template = '死亡箱子' if cid in (18, 19) else name
    containers.append(dict(containerName=name, containerId=cid, outputItemTypeString=out, templateName=template,
                           imgSrc='Sprites/容器/%s/灰' % template,
                           searchSoundSrc='Audios/其他/search_%s' % ('body' if cid in (18, 19) else 'box')))

# ---- maps ----
maps = []
B, W, D = 'buildingWall', 'woodenWall', 'driveway'
MAPS = [
 (1, '废弃街道', False, D, B, W, {1: 10, 5: 8, 7: 10, 11: 15, 12: 15, 9: 6, 13: 4}),
 (2, '仓库大厅', True, B, D, W, {2: 20, 3: 10, 8: 8, 9: 12, 12: 15, 13: 6}),
 (3, '木屋营地', False, W, B, D, {1: 12, 5: 12, 7: 15, 15: 8, 16: 10, 11: 8}),
 (4, '办公楼层', True, B, B, D, {1: 15, 3: 20, 6: 12, 10: 8, 14: 15}),
 (5, '城郊入口', False, D, W, B, {1: 12, 2: 10, 5: 10, 11: 15, 12: 15, 15: 10}),
 (6, '地下车库', True, D, B, W, {2: 15, 9: 10, 11: 15, 12: 10, 13: 6, 8: 6}),
 (7, '林间小道', False, W, D, W, {5: 8, 7: 10, 11: 12, 15: 10, 16: 12, 9: 6}),
 (8, '实验室', True, B, W, D, {3: 15, 4: 20, 6: 15, 14: 10, 15: 12, 10: 5}),
 (9, '港口码头', False, D, B, D, {2: 12, 8: 8, 9: 10, 12: 15, 13: 8, 11: 10, 10: 4}),
]
for mid, name, indoor, ent, e1, e2, weights in MAPS:
    row = dict(mapName=name, mapId=mid, mapAssetName=name, outerWallAssetName=name + '外墙', isIndoor=indoor,
               entranceType=ent, exit1Type=e1, exit2Type=e2)
    for k in range(1, 17):
        row['container%dAppearWeight' % k] = weights.get(k, 0)
    maps.append(row)

# ---- levels ----
def level_rows(count, evac_every, containers_of, enemies_of, safe_of, evac_extra=()):
    rows = []
    for i in range(1, count + 1):
        rows.append(dict(levelIndex=i, isEvacuationPoint=(i % evac_every == 0) or i in evac_extra,
                         containerLevels='|'.join(map(str, containers_of(i))),
                         enemyLevels='|'.join(map(str, enemies_of(i))), safeBoxLevel=safe_of(i)))
    return rows
normal = level_rows(12, 3,
    lambda i: [2, 2, 2] if i <= 3 else ([2, 3, 3] if i <= 8 else [3, 3, 4]),
    lambda i: ([1] * (2 + i // 3)) if i <= 3 else ([1, 2] + [2] * (i // 3) if i <= 6 else [2, 2, 3] + [3] * (i // 4)),
    lambda i: 3 if i in (6, 9, 12) else 0)
secret = level_rows(20, 5,
    lambda i: [3, 3, 4] if i <= 6 else ([3, 4, 4] if i <= 13 else [4, 4, 5]),
    lambda i: [2, 3, 3] if i <= 3 else ([3, 3, 4, 4] if i <= 8 else ([3, 4, 4, 5] if i <= 14 else [4, 4, 5, 5, 5])),
    lambda i: (4 if i < 15 else 5) if i % 5 == 0 or i in (8, 13, 18) else 0)
topsecret = level_rows(16, 8,
    lambda i: [4, 4, 5] if i <= 5 else ([4, 5, 5] if i <= 10 else [5, 5, 6]),
    lambda i: [4, 4, 5] if i <= 3 else ([4, 5, 5, 5] if i <= 8 else ([5, 5, 6, 6] if i <= 12 else [5, 6, 6, 6, 6])),
    lambda i: (5 if i < 12 else 6) if i % 4 == 0 else 0)

# ---- enemies ----
enemies = []
def enemy(eid, name, lv, etype, speed, wid, accs_, props_, helm, arm, cuish, bp, hp, armor_, hd, ld, bullet):
    enemies.append(dict(enemyName=name, enemyId=eid, level=lv, enemyType=etype, basicMoveSpeed=speed, weaponId=wid,
                        accessoryEquipmentString='|'.join(map(str, accs_)), propString='|'.join(map(str, props_)),
                        helmetId=helm, armorId=arm, cuishId=cuish, backpackId=bp, hp=hp, armor=armor_,
                        headShotHurtDiscount=hd, limbsHitHurtDiscount=ld, bulletLevel=bullet))
def acc_ids(lv, kinds):
    return [next(i + 1 for i, a in enumerate(accessories) if a['accessoryType'] == k and
                 items[[x['itemId'] for x in items].index(264 + i + 1)]['level'] == lv) for k in kinds]
ORD_WEAPONS = {1: (1, 6), 2: (4, 9), 3: (5, 10), 4: (7, 11), 5: (12, 18), 6: (8, 13)}
ORD_NAMES = {1: ('巡逻新兵', '持枪新兵'), 2: ('巡逻守卫', '步枪守卫'), 3: ('突击守卫', '精锐守卫'),
             4: ('战术守卫', '老练守卫'), 5: ('重装守卫', '射手守卫'), 6: ('特种守卫', '王牌守卫')}
BODY_VALUE = {0: 0, 1: 30, 2: 50, 3: 70, 4: 85, 5: 105, 6: 130}
HELM_VALUE = {a['armorId']: a['armorValue'] for a in armors}
eid = 1
for lv in range(1, 7):
    body = lv - 1                      # armour one level below the enemy's own
    helm = 12 + body if body else 0
    leg = 18 + body if body else 0
    for k in range(2):
        throw = [] if lv < 2 else ([19 if k == 0 else 1] if lv < 4 else [1, 12] if k == 0 else [4, 19])
        kinds = [] if lv < 2 else (['弹夹'] if lv < 4 else ['弹夹', '瞄准镜', '前握把'])
        accl = acc_ids(max(1, lv - 1), kinds)
        enemy(eid, ORD_NAMES[lv][k], lv, '普通', round(1.8 + 0.05 * lv, 2), ORD_WEAPONS[lv][k], accl,
              throw + ([6] if lv >= 3 else []), helm, body, leg,
              min(6, max(1, lv - 1 + k)), 100 + 10 * (lv - 1), BODY_VALUE[body],
              HELM_VALUE.get(helm, 0), HELM_VALUE.get(leg, 0), lv)
        eid += 1
for lv in range(4, 7):   # shield soldiers: ids 13-15
    enemy(eid, '盾兵', lv, '盾兵', 1.5, 2 if lv < 6 else 3, acc_ids(lv - 1, ['弹夹']), [4], 12 + lv - 1, lv - 1,
          18 + lv - 1, lv - 2, 180 + 20 * (lv - 4), BODY_VALUE[lv - 1], HELM_VALUE[12 + lv - 1],
          HELM_VALUE[18 + lv - 1], lv)
    eid += 1
for lv in range(4, 7):   # machine gunners: ids 16-18
    enemy(eid, '机枪兵', lv, '机枪兵', 1.3, 16 if lv < 6 else 17, [], [1], 12 + lv, 6 + lv, 18 + lv, lv - 2,
          200 + 30 * (lv - 4), HEAVY_V[lv - 1], HELM_VALUE[12 + lv], HELM_VALUE[18 + lv], lv)
    eid += 1
enemy(49, '风叔', 6, 'boss', 2.6, 15, acc_ids(5, ['弹夹', '前握把', '枪口']), [1, 12, 6], 18, 6, 24, 5, 700, 130,
      HELM_VALUE[18], HELM_VALUE[24], 6)
enemy(50, '岩叔', 6, 'boss', 1.8, 17, acc_ids(6, ['弹夹', '枪管']), [5, 15, 6], 18, 12, 24, 6, 900, 150,
      HELM_VALUE[18], HELM_VALUE[24], 6)

# ---- facilities ----
ids_by = {}
for it in items:
    ids_by.setdefault((it['itemType'], it['level']), []).append(it['itemId'])
FAC_MAT = {
 'server': ['电子产品', '材料工具'], 'recruitmentOffice': ['食物', '家用物品'], 'security': ['材料工具', '电子产品'],
 'bulletCarrier': ['材料工具', '家用物品'], 'medical': ['医疗物品', '食物'], 'workbench': ['材料工具', '电子产品'],
 'oceanHeartExhibition': ['贵重物品', '珍惜物品'], 'secretHardDiskExhibition': ['电子产品', '珍惜物品'],
}
facilities = []
index = 1
UNLOCK = {2: 3, 3: 8, 4: 15, 5: 25, 6: 40}
COINS = {2: 50000, 3: 150000, 4: 400000, 5: 1000000, 6: 2500000}
for n, (ftype, kinds) in enumerate(FAC_MAT.items()):
    for target in range(2, 7):
        mlv = target - 1
        a = ids_by[(kinds[0], mlv)][n % 4 if mlv < 6 else n % 3]
        b = ids_by[(kinds[1], mlv)][(n + 1) % 4 if mlv < 6 else (n + 1) % 3]
        mats = '(%d,%d)(%d,%d)' % (a, 4 - mlv // 2, b, 3 - mlv // 3)
        if ftype == 'oceanHeartExhibition' and target == 6: mats += '(%d,1)' % ids_by[('特殊物品', 6)][0]
        if ftype == 'secretHardDiskExhibition' and target == 6: mats += '(%d,1)' % ids_by[('特殊物品', 6)][1]
        facilities.append(dict(facilityType=ftype, index=index, targetLevel=target, unlockPlayerLevel=UNLOCK[target],
                               materials=mats, silverCoin=COINS[target]))
        index += 1
FIT = ['食物', '医疗物品', '材料工具']
for target in range(2, 21):
    mlv = min(5, 1 + (target - 2) // 4)
    a = ids_by[(FIT[target % 3], mlv)][target % 4]
    b = ids_by[(FIT[(target + 1) % 3], mlv)][(target + 2) % 4]
    facilities.append(dict(facilityType='fitnessArea', index=index, targetLevel=target,
                           unlockPlayerLevel=2 + 3 * (target - 2), materials='(%d,%d)(%d,2)' % (a, 2 + target // 6, b),
                           silverCoin=20000 * target * target // 4 * 5))
    index += 1

# ---- tasks ----
def item_id(name):
    return next(it['itemId'] for it in items if it['itemName'] == name)
def prop_id(name):
    return next(p['propId'] for p in props if p['propName'] == name)
tasks = []
def task(tid, name, ttype, war, need, target, single, exp, coin, pred, img):
    tasks.append(dict(taskName=name, taskId=tid, taskType=ttype, warType=war, mapId=0, needCount=need,
                      targetType=target, isSingleGame=single, experience=exp, silverCoin=coin,
                      predecessorTaskId=pred, imgSrc='Images/Task/' + img))
task(1, '初次撤离', 1, 'none', 5, 0, False, 800, 30000, None, '带出')
task(2, '清理守卫', 2, 'none', 10, 0, False, 1200, 40000, 1, '击败')
task(3, '物资搜刮', 8, 'none', 3, 2, False, 1000, 30000, 1, '搜索')
task(4, '扩充弹挂', 7, 'none', 2, 4, False, 1500, 50000, 2, '设施')
task(5, '改造工作台', 7, 'none', 2, 7, False, 1500, 50000, 4, '设施')
task(6, '冲锋陷阵', 4, 'none', 15, 6, False, 2000, 60000, 2, '武器')
task(7, '盾兵克星', 2, 'secret', 3, 1, False, 4000, 120000, 6, '击败')
task(8, '火力压制', 2, 'secret', 3, 2, False, 4000, 120000, 7, '击败')
task(9, '狭路相逢', 3, 'none', 2, 0, False, 2500, 80000, 6, '遭遇')
task(10, '投掷专家', 6, 'none', 3, prop_id('手雷'), False, 2500, 80000, 9, '投掷')
task(11, '医疗物资', 1, 'none', 3, item_id('抗生素'), False, 2000, 60000, 3, '带出')
task(12, '机密行动', 1, 'secret', 8, 0, True, 5000, 150000, 8, '带出')
task(13, '击败风叔', 2, 'secret', 1, 3, False, 8000, 300000, 12, '击败')
task(14, '全副武装', 5, 'none', 20, 0, False, 2000, 60000, 2, '护甲')
task(15, '轻甲先锋', 5, 'none', 10, 2, False, 2500, 70000, 14, '护甲')
task(16, '绝密行动', 1, 'topSecret', 10, 0, True, 10000, 400000, 13, '带出')
task(17, '击败岩叔', 2, 'topSecret', 1, 3, False, 15000, 600000, 16, '击败')
task(18, '强身健体', 7, 'none', 5, 6, False, 3000, 100000, 4, '设施')
task(19, '医疗升级', 7, 'none', 3, 5, False, 3000, 100000, 11, '设施')
task(20, '军需搜查', 8, 'secret', 5, 13, False, 5000, 150000, 12, '搜索')
task(21, '收藏家', 1, 'topSecret', 1, 362, False, 20000, 800000, 17, '带出')
task(22, '远程狙杀', 4, 'secret', 10, 19, False, 5000, 150000, 6, '武器')
task(23, '烈火燎原', 6, 'none', 3, prop_id('燃烧瓶'), False, 2500, 80000, 10, '投掷')
task(24, '安保升级', 7, 'none', 3, 3, False, 3000, 100000, 5, '设施')
task(25, '收藏柜探秘', 8, 'none', 5, 10, False, 2500, 80000, 3, '搜索')
task(26, '带出备用眼镜', 1, 'secret', 1, 361, False, 10000, 400000, 13, '带出')

dump('itemConfig_list', items)
dump('weaponConfig_list', weapons)
dump('accessoryConfig_list', accessories)
dump('armorConfig_list', armors)
dump('propConfig_list', props)
dump('backpackConfig_list', backpacks)
dump('containerConfig_list', containers)
dump('mapConfig_list', maps)
dump('normalLevelConfig_list', normal)
dump('secretLevelConfig_list', secret)
dump('topSecretLevelConfig_list', topsecret)
dump('enemyConfig_list', enemies)
dump('facilityConfig_list', facilities)
dump('taskConfig_list', tasks)
print('items', len(items), 'weapons', len(weapons), 'acc', len(accessories), 'armor', len(armors), 'props', len(props),
      'enemies', len(enemies), 'facilities', len(facilities), 'tasks', len(tasks))
